/*
 * Generates a complete synthetic catalogue of a given number of chips from seeded generators, so
 * the same count always gives the same sources. Generator::run fills one CatalogueSources in a
 * fixed order. Categories come first because chips take their parameter columns from them. Chips
 * come next because analogues and price lists reuse names_; firms, hints, the dictionary,
 * distributor sections and picture sources follow. Most values come from random_, whose state
 * advances with every call, so moving a step or a call inside one changes later output. Chip
 * names, price choices and diagrams use generators of their own, seeded by index.
 */
#include "demo/synthetic_catalogue.h"

#include "core/text_encoding.h"
#include "suppliers/distributor_sections.h"

#include <array>
#include <string>
#include <vector>

namespace chipdex::demo {
namespace {

// kTitles is sized by this constant, so each category has exactly one title.
constexpr int kCategories = 17;
constexpr int kFirms = 8;
// Each price list is capped at this many lines, counting its heading line.
constexpr int kMaxPriceLines = 65535;
// The number of block diagrams and also of connection diagrams; pictures() names only diagrams
// 0..39.
constexpr int kSharedDiagrams = 40;

// A small deterministic generator (splitmix64): the same seed gives the same
// catalogue on every platform.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // n must be positive.
  int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
  bool percent(int p) { return below(100) < p; }
  template <typename T, std::size_t N>
  const T& pick(const std::array<T, N>& items) { return items[static_cast<std::size_t>(below(static_cast<int>(N)))]; }

 private:
  std::uint64_t state_;
};

// String literals in this file are UTF-8; catalogue texts are stored through cp in code page 1251.
std::string cp(std::string_view utf8) { return utf8ToCp1251(utf8); }

struct ParameterKind {
  const char* name;     // the print list's parameter name
  const char* heading;  // heading picture text
  // Appended after the column's heading number in the tabhead heading spec.
  char width;           // width mark of its column
  const char* unit;     // written after some values
  int low, high;        // range of its values
};

constexpr std::array<ParameterKind, 30> kParameters = {{
    {"Напряжение питания, В", "Напряжение|питания|В", ',', " В", 3, 36},
    {"Ток потребления, мА", "Ток|потребления|мА", ',', " мА", 1, 250},
    {"Мощность рассеивания, Вт", "Мощность|рассеивания|Вт", ',', " Вт", 1, 60},
    {"Выходная мощность, Вт", "Выходная|мощность|Вт", ',', " Вт", 1, 100},
    {"Коэффициент усиления, дБ", "Коэфф.|усиления|дБ", ',', " дБ", 6, 90},
    {"Полоса частот, МГц", "Полоса|частот|МГц", ',', " МГц", 1, 900},
    {"Частота ПЧ, МГц", "Частота|ПЧ|МГц", ',', " МГц", 10, 60},
    {"Входное напряжение, мВ", "Входное|напряжение|мВ", ',', " мВ", 1, 1000},
    {"Выходное напряжение, В", "Выходное|напряжение|В", ',', " В", 1, 30},
    {"Коэффициент гармоник, %", "Коэфф.|гармоник|%", ',', " %", 1, 10},
    {"Отношение сигнал/шум, дБ", "Сигнал/шум|дБ", ',', " дБ", 40, 100},
    {"Разрядность, бит", "Разрядность|бит", ',', "", 4, 24},
    {"Частота преобразования, МГц", "Частота|преобра-|зования|МГц", ',', " МГц", 1, 200},
    {"Число каналов", "Число|каналов", ',', "", 1, 8},
    {"Ток нагрузки, А", "Ток|нагрузки|А", ',', " А", 1, 10},
    {"Частота строк, кГц", "Частота|строк|кГц", ',', " кГц", 15, 64},
    {"Частота кадров, Гц", "Частота|кадров|Гц", ',', " Гц", 50, 120},
    {"Рабочая температура, °С", "Рабочая|температура|°С", '.', " °С", 0, 85},
    {"Напряжение стабилизации, В", "Напряжение|стабилизации|В", ',', " В", 1, 24},
    {"Крутизна, мА/В", "Крутизна|мА/В", ',', "", 1, 40},
    {"Время установления, мкс", "Время|установления|мкс", ',', " мкс", 1, 500},
    {"Число выводов", "Число|выводов", ',', "", 8, 64},
    {"Объём памяти, Кбит", "Объём|памяти|Кбит", ',', "", 1, 1024},
    {"Тактовая частота, МГц", "Тактовая|частота|МГц", ',', " МГц", 1, 40},
    {"Напряжение на выходе строчной развёртки, В", "Размах|напряжения|на выходе|строчной|развёртки, В", '.', " В", 10, 80},
    {"Системы цветности", "Системы|цветности", '.', "", 1, 3},
    {"Диапазон АРУ, дБ", "Диапазон|АРУ|дБ", ',', " дБ", 20, 70},
    {"Скорость передачи, кбит/с", "Скорость|передачи|кбит/с", ',', "", 1, 400},
    {"Ток покоя, мА", "Ток|покоя|мА", ',', " мА", 1, 120},
    {"Входное сопротивление, кОм", "Входное|сопро-|тивление|кОм", ',', " кОм", 1, 100},
}};

// Titles by category number, as the category window numbers them.
constexpr std::array<const char*, kCategories> kTitles = {{
    "Микросхемы канала цветности видеомагнитофонов", "Микросхемы канала цветности телевизоров",
    "Микросхемы систем телетекста", "Микросхемы радиоканала", "Микросхемы управления двигателями",
    "Микросхемы спутникового телевидения", "Видеоусилители", "Микросхемы систем питания телевизоров",
    "Микросхемы коммутации, синхронизации и управления", "АЦП и ЦАП", "Микросхемы для тюнеров",
    "Микросхемы питания видеомагнитофонов", "Микросхемы дистанционного управления",
    "Микросхемы цепей коммутации", "Микросхемы развёртки и синхронизации", "Цифровые микросхемы",
    "Микросхемы звукового канала видеомагнитофонов",
}};

constexpr std::array<const char*, 18> kPrefixes = {{"TDA", "KA", "LA", "STV", "MC", "AN", "BA", "UPC", "M",
                                                     "HA", "CXA", "SAA", "TA", "LM", "STR", "KIA", "К174ХА",
                                                     "КР1021ХА"}};
constexpr std::array<const char*, 12> kMakers = {{"Philips", "Samsung", "Sanyo", "STMicroelectronics", "Motorola",
                                                  "Matsushita", "Rohm", "NEC", "Mitsubishi", "Hitachi", "Sony",
                                                  "Toshiba"}};
constexpr std::array<const char*, 10> kFunctions = {{
    "Декодер сигналов цветности PAL/SECAM", "Усилитель мощности звуковой частоты", "Процессор сигналов яркости",
    "Стабилизатор напряжения", "Синтезатор частоты", "Формирователь импульсов развёртки",
    "Коммутатор видеосигналов", "Микроконтроллер управления", "Усилитель промежуточной частоты",
    "Драйвер двигателя"}};
constexpr std::array<const char*, 12> kPackageLines = {{
    "dip8\\dip\\8\\9,8\\6,35\\2,54\\7,62\\4,5\\DIP-8", "dip16\\dip\\16\\19,3\\6,35\\2,54\\7,62\\4,5\\DIP-16",
    "dip28\\dip\\28\\36,6\\13,7\\2,54\\15,24\\4,5\\DIP-28", "dip48\\dip\\48\\-\\-\\-\\-\\-\\DIP-48",
    "sip9\\sip\\9\\-\\-\\-\\-\\-\\SIP-9", "so8\\so\\8\\4,9\\3,9\\1,27\\6,0\\1,55\\SO-8",
    "so16\\so\\16\\9,9\\3,9\\1,27\\6,0\\1,55\\SO-16", "qfp44\\qfp\\44\\10\\10\\0,8\\12\\2\\QFP-44",
    "qfp64\\qfp\\64\\14\\14\\0,8\\17,2\\2,7\\QFP-64", "plcc44\\plcc\\44\\16,6\\16,6\\1,27\\17,5\\4,2\\PLCC-44",
    "to220-5\\to220\\5\\10\\4,5\\1,7\\13\\15,5\\TO-220-5", "multiwatt15\\multiwatt\\15\\-\\-\\-\\-\\-\\Multiwatt-15"}};
constexpr std::array<const char*, 12> kPackageNames = {{"dip8", "dip16", "dip28", "dip48", "sip9", "so8", "so16",
                                                        "qfp44", "qfp64", "plcc44", "to220-5", "multiwatt15"}};

SourceText utf8Source(const std::string& name, const std::string& utf8) {
  return sourceFromUtf8(QString::fromStdString(name), QByteArray::fromStdString(utf8));
}

void addText(CatalogueSources& sources, const std::string& name, std::vector<std::string> lines) {
  sources.texts.add({name, QString::fromStdString(name), std::move(lines)});
}

std::string valueText(Random& random, const ParameterKind& kind) {
  const int style = random.below(10);
  // a and b are drawn for every style, even those that ignore them. For low 3 and high 36, a lies
  // in 3..36 and b in a+1..a+12, since (36 - 3) / 3 + 1 = 12.
  const int a = kind.low + random.below(kind.high - kind.low + 1);
  const int b = a + 1 + random.below(std::max(1, (kind.high - kind.low) / 3 + 1));
  // Styles 0..5 give the special forms, and 6..9 all fall to a plain number, so four calls in ten
  // give one.
  switch (style) {
    case 0: return cp("Нет");
    case 1: return "";
    case 2: return std::to_string(a) + "..." + std::to_string(b);
    case 3: return std::to_string(a) + " - " + std::to_string(b);
    case 4: return std::to_string(a) + "," + std::to_string(random.below(10));
    case 5: return std::to_string(a) + cp(kind.unit);
    default: return std::to_string(a);
  }
}

struct Category {
  // columns counts type, firm and functions, one column per parameter, then pictures and note: 3 +
  // count + 2.
  int columns = 0;
  std::vector<int> parameters;  // indices into kParameters
};

class Generator {
 public:
  // The seed includes the chip count, so two counts give unrelated random_ sequences.
  explicit Generator(int chips) : chips_(chips), random_(0xC41Bu + static_cast<std::uint64_t>(chips)) {}

  CatalogueSources run() {
    makeCategories();
    makeChips();
    makeAnalogues();
    makeFirms();
    makeHintsAndDictionary();
    makeDistributorSections();
    makePictures();
    return std::move(s_);
  }

 private:
  // Parameter headings start at 10, leaving 0, 1 and 2 for the type, firm and functions headings
  // written in makePictures.
  static int headingNumber(int parameter) { return 10 + parameter; }
  // 100 + k with its first digit dropped gives two digits: k = 5 gives "gen05". This holds for k
  // up to 99.
  static std::string base(int k) { return "gen" + std::to_string(100 + k).substr(1); }

  void makeCategories() {
    std::vector<std::string> tabhead;
    for (int k = 0; k < kCategories; ++k) {
      Category category;
      // Each category gets 4 to 9 parameters. For k = 7 that is 5 parameters, at (49 + 5j) % 30:
      // 19, 24, 29, 4, 9.
      const int count = 4 + (k % 6);
      for (int j = 0; j < count; ++j) category.parameters.push_back((k * 7 + j * 5) % static_cast<int>(kParameters.size()));
      category.columns = 3 + count + 2;
      std::string headingSpec = "1.2;";
      // For k = 0 the parameters are 0, 5, 10 and 15, all with width ',', giving
      // "1.2;10,15,20,25,".
      for (int p : category.parameters) headingSpec += std::to_string(headingNumber(p)) + kParameters[static_cast<std::size_t>(p)].width;
      tabhead.push_back(base(k) + cp("\\синтетическая категория\\") + std::to_string(k) + "\\" + cp(kTitles[static_cast<std::size_t>(k)]) +
                        "\\" + std::to_string(category.columns) + "\\" + headingSpec);
      // The print list holds only the parameter names; the labels list puts the three fixed column
      // labels before them.
      std::vector<std::string> print, labels{cp("Тип прибора"), cp("Фирма"), cp("Функции")};
      for (int p : category.parameters) {
        print.push_back(cp(kParameters[static_cast<std::size_t>(p)].name));
        labels.push_back(print.back());
      }
      addText(s_, "print" + std::to_string(k) + ".txt", print);
      addText(s_, "nrint" + std::to_string(k) + ".txt", labels);
      categories_.push_back(category);
    }
    addText(s_, "tabhead.txt", tabhead);
  }

  std::string chipName(int i) {
    // The name comes from its own generator seeded by i, so notes() can name any chip without
    // consuming random_. Chip 3 gets the number 10003, and one name in five gets a last letter A
    // or P.
    Random r(static_cast<std::uint64_t>(i) * 7919u);
    std::string name = cp(r.pick(kPrefixes)) + std::to_string(10000 + i);
    if (r.percent(20)) name += "AP"[r.below(2)];
    return name;
  }

  void makeChips() {
    std::vector<std::vector<std::string>> tables(kCategories);
    for (int k = 0; k < kCategories; ++k) {
      std::string heading = cp("Тип прибора\\Фирма\\Функции");
      for (int p : categories_[static_cast<std::size_t>(k)].parameters) heading += "\\" + cp(kParameters[static_cast<std::size_t>(p)].name);
      tables[static_cast<std::size_t>(k)].push_back(heading + cp("\\Рисунки\\Примечание"));
    }
    names_.reserve(static_cast<std::size_t>(chips_));
    for (int i = 0; i < chips_; ++i) {
      // Chips are dealt round-robin over the categories: chip 20 goes to category 3.
      const int k = i % kCategories;
      const Category& category = categories_[static_cast<std::size_t>(k)];
      std::string line = chipName(i);
      names_.push_back(line);
      line += "\\" + std::string(random_.pick(kMakers)) + "\\" + cp(random_.pick(kFunctions));
      for (int p : category.parameters) line += "\\" + valueText(random_, kParameters[static_cast<std::size_t>(p)]);
      // pictures() runs before notes(i), and both draw from random_, so this order fixes their
      // values.
      line += "\\" + pictures() + "\\" + notes(i);
      tables[static_cast<std::size_t>(k)].push_back(std::move(line));
    }
    for (int k = 0; k < kCategories; ++k) addText(s_, base(k) + ".txt", std::move(tables[static_cast<std::size_t>(k)]));
  }

  std::string pictures() {
    std::string descriptor;
    // The descriptor is package, block diagram and connection diagram, separated by ".". Any part
    // may be empty, and a diagram may carry a "#" or "$" prefix. For example, "dip8.bgen07." has
    // no connection diagram.
    if (random_.percent(85)) descriptor += random_.pick(kPackageNames);
    descriptor += ".";
    if (random_.percent(60)) {
      if (random_.percent(15)) descriptor += random_.percent(50) ? "#" : "$";
      descriptor += "bgen" + std::to_string(100 + random_.below(kSharedDiagrams)).substr(1);
    }
    descriptor += ".";
    if (random_.percent(50)) {
      if (random_.percent(15)) descriptor += random_.percent(50) ? "#" : "$";
      descriptor += "sgen" + std::to_string(100 + random_.below(kSharedDiagrams)).substr(1);
    }
    // With all three parts empty, the field stays empty instead of holding "..".
    return descriptor == ".." ? "" : descriptor;
  }

  std::string notes(int i) {
    if (!random_.percent(40)) return "";
    // The replacement is chip (i + 17) % chips_, wrapping past the last chip. chips_ is at least 1
    // here, since notes is called only inside the chip loop.
    return cp("Замена: ") + chipName((i + 17) % chips_) + cp("#Корпус с теплоотводом.%Выпускается с ") +
           std::to_string(1985 + random_.below(20)) + cp(" года.");
  }

  // Groups of 2 to 5 chips of one category.
  void makeAnalogues() {
    std::vector<std::string> lines;
    // A group starts at every tenth chip and steps by kCategories, so its members share a
    // category: start 0 with size 3 gives chips 0, 17 and 34. The loop bound guarantees a second
    // member, and the empty line separates groups.
    for (int i = 0; i + kCategories < chips_; i += 10) {
      const int size = 2 + random_.below(4);
      if (!lines.empty()) lines.emplace_back();
      for (int j = 0; j < size && i + j * kCategories < chips_; ++j) lines.push_back(names_[static_cast<std::size_t>(i + j * kCategories)]);
    }
    addText(s_, "analogi.txt", std::move(lines));
  }

  void makeFirms() {
    struct Firm {
      const char* name;
      bool heading;
      bool sections;
      bool grouped;
      bool widths;
    };
    static constexpr std::array<Firm, kFirms> firms = {{{"ЭЛТЕХ", true, false, false, true},
                                                        {"СИВЕРА", false, true, false, false},
                                                        {"РАДИОДЕТАЛИ", true, false, true, false},
                                                        {"ВОРДИС", true, true, false, true},
                                                        {"ЧИП-СЕРВИС", false, false, false, false},
                                                        {"ТЕЛЕКОМ", true, false, false, false},
                                                        {"КОМПОНЕНТ", false, false, false, false},
                                                        {"МИКРОТЕХ", true, true, false, false}}};
    // The first firma line is the entry for all firms together, pointing at gfirms.txt.
    std::vector<std::string> firma{cp("gfirm.bmp\\\\gfirms.txt\\\\Все фирмы\\\\\\\\")};
    addText(s_, "gfirms.txt", {cp("Фирмы, продающие микросхемы синтетического каталога.")});
    for (int f = 0; f < kFirms; ++f) {
      const Firm& firm = firms[static_cast<std::size_t>(f)];
      const std::string n = std::to_string(f + 1);
      std::vector<std::string> prices;
      if (firm.heading) prices.push_back(cp("Наименование\\Описание\\Корпус\\Цена, руб.\\"));
      for (int i = 0; i < chips_ && static_cast<int>(prices.size()) < kMaxPriceLines; ++i) {
        // Each firm and chip pair has its own generator, so the chips a firm lists (about 18 in
        // 100) do not depend on the other steps.
        Random r(static_cast<std::uint64_t>(i) * 131u + static_cast<std::uint64_t>(f));
        if (!r.percent(18)) continue;
        const int copies = r.percent(2) ? 2 : 1;  // a few chips twice in one list
        for (int c = 0; c < copies && static_cast<int>(prices.size()) < kMaxPriceLines; ++c)
          prices.push_back(names_[static_cast<std::size_t>(i)] + "\\" + cp(r.pick(kFunctions)) + "\\" + r.pick(kPackageNames) + "\\" +
                           std::to_string(5 + r.below(400)) + "." + std::to_string(10 + r.below(90)) + "\\");
      }
      std::string sections, widths;
      if (firm.sections || firm.grouped) {
        sections = "gsect" + n + ".txt";
        std::vector<std::string> lines;
        if (firm.grouped) lines.push_back("\\0");
        const int step = std::max(1, static_cast<int>(prices.size()) / 12);
        for (int line = 1, part = 1; line < static_cast<int>(prices.size()); line += step, ++part) {
          // Grouped firms get a "\0" line before part 1 and then before parts 5, 9, 13 and so on.
          if (firm.grouped && part > 1 && part % 4 == 1) lines.push_back("\\0");
          lines.push_back(cp("Раздел ") + std::to_string(part) + "\\" + std::to_string(line));
        }
        addText(s_, sections, std::move(lines));
      }
      if (firm.widths) {
        widths = "gwidth" + n + ".txt";
        // Four widths, one for each of the four price columns.
        addText(s_, widths, {"100", "220", "60", "60"});
      }
      addText(s_, "gprice" + n + ".txt", std::move(prices));
      addText(s_, "gfirm" + n + ".txt", {cp("Фирма ") + cp(firm.name) + cp(": электронные компоненты оптом и в розницу."),
                                         cp("Адрес и телефоны — на карте.")});
      // Only the first firm's entry shows a video; the others show the bitmap.
      const std::string picture = f == 0 ? "gvideo.avi" : "gfirm.bmp";
      // The fields are the picture, map, description, price list, name, a caption that only firm 3
      // has, "1" when the price list has a heading, the sections file and the widths file. The
      // last two are empty when the firm has none.
      firma.push_back(picture + "\\gmap.bmp\\gfirm" + n + ".txt\\gprice" + n + ".txt\\" + cp(firm.name) + "\\" +
                      (f == 3 ? cp("оптовые цены") : "") + "\\" + (firm.heading ? "1" : "") + "\\" + sections + "\\" + widths);
    }
    addText(s_, "firma.txt", std::move(firma));
  }

  void makeHintsAndDictionary() {
    // The numbers 1, 2 and 10 + p are the heading numbers that makePictures writes.
    std::vector<std::string> hints{cp("фирма\\Фирма-изготовитель\\1"), cp("функции\\Назначение микросхемы\\2")};
    for (std::size_t p = 0; p < kParameters.size(); ++p)
      hints.push_back(cp("параметр\\") + cp(kParameters[p].name) + "\\" + std::to_string(headingNumber(static_cast<int>(p))));
    addText(s_, "hint.txt", std::move(hints));
    std::vector<std::string> dictionary;
    for (int t = 1; t <= 80; ++t)
      dictionary.push_back(cp("ТЕРМИН") + std::to_string(1000 + t).substr(1) + cp("\\Пояснение термина ") + std::to_string(t) + ".");
    addText(s_, "dict.txt", std::move(dictionary));
  }

  void makeDistributorSections() {
    for (const DistributorSection& section : kDistributorSections) {
      std::vector<std::string> lines;
      for (int i = 0; i <= 60; ++i) {
        std::string line;
        for (int c = 0; c < section.columns; ++c) {
          if (c) line += "\\";
          line += i == 0 ? cp("Графа ") + std::to_string(c + 1) : std::string(section.file) + "-" + std::to_string(i * 10 + c);
        }
        lines.push_back(std::move(line));
      }
      addText(s_, std::string(section.file) + ".txt", std::move(lines));
    }
  }

  void makePictures() {
    // Headings and packages are built as UTF-8 and read through sourceFromUtf8, unlike the tables
    // above, which are already converted with cp.
    std::string headings = "0\\Тип|прибора\n1\\Фирма\n2\\Функции\n";
    for (std::size_t p = 0; p < kParameters.size(); ++p)
      headings += std::to_string(headingNumber(static_cast<int>(p))) + "\\" + kParameters[p].heading + "\n";
    s_.headings = utf8Source("headings.txt", headings);
    std::string packages;
    for (const char* line : kPackageLines) packages += std::string(line) + "\n";
    s_.packages = utf8Source("packages.txt", packages);

    // These names, bgen00..bgen39 and sgen00..sgen39, are the ones pictures() refers to.
    for (int d = 0; d < kSharedDiagrams; ++d) {
      const std::string n = std::to_string(100 + d).substr(1);
      s_.diagrams.push_back({"bgen" + n, utf8Source("bgen" + n, blockDiagram(d))});
      s_.diagrams.push_back({"sgen" + n, utf8Source("sgen" + n, connectionDiagram(d))});
    }
    s_.drawings.push_back({"pd", utf8Source("pd", "size 160 100\nrect 4 4 152 92 #f4f4f4 gray\nline 4 4 156 96 1 silver\n"
                                                  "line 156 4 4 96 1 silver\nctext 80 40 14 bold dimgray Рисунок|отсутствует\n")});
    s_.drawings.push_back({"onepoint", utf8Source("onepoint", "size 1 1\n")});
    s_.drawings.push_back({"shop", utf8Source("shop", "size 320 200\nbackground #e8eef6\nctext 160 80 24 bold navy ВОРДИС\n")});
    s_.drawings.push_back({"sivera_int", utf8Source("sivera_int", "size 400 300\nctext 200 140 20 bold darkgreen СИВЕРА\n")});
    s_.drawings.push_back({"gfirm", utf8Source("gfirm", "size 300 160\nbackground lightyellow\nchip 100 50 100 60 16 FIRM\n")});
    s_.drawings.push_back({"gmap", utf8Source("gmap", "size 300 200\nbackground #f2efe9\nstreet 0 100 300 100 14 Главная ул.\nmarker 150 100 Фирма\n")});
    s_.videos.push_back({"gvideo", utf8Source("gvideo", "size 160 96\nfps 5\nscene 1\nctext 80 40 16 bold navy ЭЛТЕХ\n")});
  }

  std::string blockDiagram(int d) {
    // Block and connection diagrams use seeds offset by 1000 and 2000, so the same d draws from
    // two different sequences.
    Random r(static_cast<std::uint64_t>(d) + 1000);
    const int boxes = 3 + r.below(4);
    std::string text = "title Структурная схема " + std::to_string(d) + "\n";
    // Boxes are laid out three to a row: box b sits in column b % 3, row b / 3. Arrows then chain
    // them in order.
    for (int b = 0; b < boxes; ++b)
      text += "box b" + std::to_string(b) + " " + std::to_string(b % 3) + " " + std::to_string(b / 3) + " Узел " + std::to_string(b + 1) + "\n";
    for (int b = 1; b < boxes; ++b) text += "arrow b" + std::to_string(b - 1) + " b" + std::to_string(b) + "\n";
    text += "in b0 1 Вход\nout b" + std::to_string(boxes - 1) + " " + std::to_string(2 + r.below(14)) + " Выход\n";
    return text;
  }

  std::string connectionDiagram(int d) {
    Random r(static_cast<std::uint64_t>(d) + 2000);
    // An even pin count from 8 to 16.
    const int pins = 8 + 2 * r.below(5);
    std::string text = "title Схема включения " + std::to_string(d) + "\nchip ИМС" + std::to_string(d) + "\npins " + std::to_string(pins) + "\n";
    static constexpr std::array<const char*, 6> kWires = {{"capacitor 0,1 мкФ; input Вход", "resistor 10 кОм; ground",
                                                          "polar 100 мкФ; output Выход", "shunt capacitor 10 нФ; supply +12 В",
                                                          "ground", "crystal 4,43 МГц; ground"}};
    for (int p = 1; p <= pins; ++p) {
      text += "pin " + std::to_string(p) + " P" + std::to_string(p) + "\n";
      // About half the pins get a wire chosen from kWires.
      if (r.percent(50)) text += "wire " + std::to_string(p) + " " + r.pick(kWires) + "\n";
    }
    return text;
  }

  int chips_;
  Random random_;
  CatalogueSources s_;
  std::vector<Category> categories_;
  std::vector<std::string> names_;
};

}  // namespace

// Each call builds a fresh Generator, so the result depends only on chips.
CatalogueSources syntheticCatalogueSources(int chips) { return Generator(chips).run(); }

}  // namespace chipdex::demo
