/*
 * Builds a catalogue from its sources. readCatalogueSources loads the text members and the
 * optional picture sources from the data folder. assembleCatalogue hands them to an Assembler
 * whose run adds the texts and the derived element index, then the rendered headings, packages,
 * diagrams, drawings, videos and icon, and then cross-checks the references. Every step writes
 * into one AssembledCatalogue: its members, disk files, counts and warnings. Missing references
 * become warnings, while a source named element.txt or a member made twice throws.
 */
#include "demo/catalogue_assembly.h"

#include "core/text_encoding.h"
#include "demo/diagram.h"
#include "suppliers/distributor_sections.h"
#include "demo/drawing_script.h"
#include "demo/element_index.h"
#include "demo/firm_video.h"
#include "demo/heading_pictures.h"
#include "demo/package_drawing.h"
#include "demo/painting.h"
#include "demo/program_icon.h"

#include <QDir>

#include <array>
#include <map>

namespace chipdex::demo {
namespace {

// Warnings are UTF-8 while catalogue names are in code page 1251, so every name put into a warning
// passes through here.
std::string utf8(const std::string& cp1251) { return cp1251ToUtf8(cp1251); }
// Formats a place as "file:line"; for example, at("firma.txt", 3) gives "firma.txt:3".
std::string at(const QString& source, int line) { return source.toStdString() + ":" + std::to_string(line); }

// Cuts at the last dot. A name with no dot gives lastIndexOf -1, and left(-1) returns the whole
// name.
QString withoutExtension(const QString& fileName) { return fileName.left(fileName.lastIndexOf(QLatin1Char('.'))); }

// The three parts of a pictures descriptor; the markers "#" and "$" dropped.
std::array<std::string, 3> pictureNames(const std::string& descriptor) {
  std::array<std::string, 3> names;
  std::size_t start = 0;
  for (std::string& name : names) {
    // Once the last part is taken, start is past descriptor.size(), so the remaining parts stay
    // empty. For example, "dip8.blk" gives "dip8" with start 5, then "blk" with start 9, then the
    // loop stops with the third part empty.
    if (start > descriptor.size()) break;
    const std::size_t dot = descriptor.find('.', start);
    // Each part is cut to at most 30 characters.
    name = descriptor.substr(start, dot == std::string::npos ? std::string::npos : dot - start).substr(0, 30);
    start = dot == std::string::npos ? descriptor.size() + 1 : dot + 1;
  }
  // Only the second and third parts lose a leading "#" or "$"; the first part keeps it.
  for (std::string* part : {&names[1], &names[2]})
    if (!part->empty() && ((*part)[0] == '#' || (*part)[0] == '$')) part->erase(0, 1);
  return names;
}

// Holds the sources by reference, so they must outlive it; assembleCatalogue builds it as a
// temporary within the call, which they do.
class Assembler {
 public:
  explicit Assembler(const CatalogueSources& sources) : s_(sources) {}

  AssembledCatalogue run() {
    // addTexts must come first because it fills chips_, which checkChipPictures reads. The check
    // steps after the add steps look members up with hasMember, so they need every member already
    // added.
    addTexts();
    addHeadings();
    addPackages();
    // Diagrams are encoded as mono BMPs and drawings as colour ones. Each becomes a member named
    // after its source stem plus ".bmp".
    addRendered(s_.diagrams, "diagrams", [](const SourceText& t) { return encodeBmp(renderDiagram(parseDiagram(t)), PictureKind::Mono); });
    addRendered(s_.drawings, "drawings", [](const SourceText& t) { return encodeBmp(renderDrawing(parseDrawing(t)), PictureKind::Colour); });
    // Videos go to diskFiles, not to the members. Their lower-cased names are kept so that
    // checkFirms can find them, since hasMember cannot.
    for (const NamedSource& video : s_.videos) {
      out_.diskFiles.push_back({QString::fromStdString(video.name) + QStringLiteral(".avi"), encodeVideo(parseVideo(video.source))});
      videoNames_.push_back(lowerAscii(video.name + ".avi"));
    }
    count("firm videos", static_cast<int>(s_.videos.size()));
    out_.diskFiles.push_back({QStringLiteral("ci.ico"), renderProgramIcon()});
    checkChipPictures();
    checkFirms();
    checkDistributorSections();
    checkFixedPictures();
    // Counted last, so the total includes every member added above.
    count("members of data.dat", static_cast<int>(out_.members.members().size()));
    return std::move(out_);
  }

 private:
  void count(const std::string& what, int n) { out_.counts.emplace_back(what, n); }
  void warn(const std::string& what) { out_.warnings.push_back(what); }
  bool hasMember(const std::string& name) const { return out_.members.contains(lowerAscii(name)); }

  void addTexts() {
    // element.txt is derived from the other texts, so a source of that name is refused rather than
    // silently replaced.
    if (s_.texts.find("element.txt"))
      throw SourceError(s_.texts.find("element.txt")->source, 0, "element.txt is derived by the builder: remove this file");
    const ElementIndex index = deriveElementIndex(s_.texts);
    for (const auto& [name, member] : s_.texts.members()) out_.members.add(name, QByteArray::fromStdString(joinLines(member.lines)));
    out_.members.add("element.txt", QByteArray::fromStdString(joinLines(index.lines)));
    chips_ = readCategoryChips(s_.texts);

    // tabhead.txt is taken to be among the texts, and each of its lines is counted as one
    // category.
    const TextMember& tabhead = *s_.texts.find("tabhead.txt");
    count("categories", static_cast<int>(tabhead.lines.size()));
    count("chips", index.chips);
    count("chips with analogues", index.chipsWithAnalogues);
    count("chips sold by firms", index.chipsWithFirms);
    count("firm references", index.firmReferenceCount);
    countLines("analogi.txt", "analogue groups", true);
    countLines("dict.txt", "dictionary entries", false);
    countLines("hint.txt", "heading hints", false);
  }

  // With groups set, counts runs of non-blank lines; otherwise counts the non-blank lines. For
  // example, the lines "a", "b", "", "c" give 2 groups but 3 lines. A missing member gives a
  // warning and adds no count.
  void countLines(const char* member, const std::string& what, bool groups) {
    const TextMember* text = s_.texts.find(member);
    if (!text) {
      warn(std::string("the catalogue has no ") + member);
      return;
    }
    int n = 0;
    bool inGroup = false;
    for (const std::string& line : text->lines) {
      const bool blank = trimmed(line).empty();
      if (groups) {
        if (!blank && !inGroup) ++n;
        inGroup = !blank;
      } else if (!blank) {
        ++n;
      }
    }
    count(what, n);
  }

  void addHeadings() {
    if (!s_.headings) {
      warn("there is no headings.txt: the tables show no heading pictures");
      return;
    }
    const std::map<std::string, QString> texts = parseHeadingTexts(*s_.headings);
    // Column widths come from tabhead.txt. try_emplace gives kNameColumnWidth only to headings
    // that have text but no width, and keeps the tabhead width where both exist.
    std::map<std::string, int> widths = headingColumnWidths(*s_.texts.find("tabhead.txt"));
    for (const auto& [number, text] : texts) widths.try_emplace(number, kNameColumnWidth);
    int rendered = 0;
    for (const auto& [number, width] : widths) {
      const auto text = texts.find(number);
      // A heading number that tabhead.txt uses without any text is warned about and skipped, so
      // rendered can end up smaller than widths.
      if (text == texts.end()) {
        warn("heading picture hf" + number + ".bmp is used by tabhead.txt but has no text in " + s_.headings->path.toStdString());
        continue;
      }
      const HeadingPicture picture = renderHeading(text->second, width);
      // A heading that doesn't fit is still added as a member; the only consequence is the
      // warning.
      if (!picture.fits)
        warn(s_.headings->path.toStdString() + ": heading " + number + " doesn't fit a column " + std::to_string(width) + " pixels wide");
      out_.members.add("hf" + number + ".bmp", encodeBmp(picture.image, PictureKind::Mono));
      ++rendered;
    }
    count("heading pictures", rendered);
  }

  void addPackages() {
    if (!s_.packages) return;
    const std::vector<PackageOutline> packages = parsePackages(*s_.packages);
    for (const PackageOutline& package : packages)
      out_.members.add("p" + toCp1251(package.name.toLower()) + ".bmp", encodeBmp(renderPackage(package), PictureKind::Mono));
    count("package drawings", static_cast<int>(packages.size()));
  }

  template <typename Render>
  void addRendered(const std::vector<NamedSource>& sources, const std::string& what, Render render) {
    for (const NamedSource& named : sources) out_.members.add(named.name + ".bmp", render(named.source));
    count(what, static_cast<int>(sources.size()));
  }

  // For each category, counts the chips that show each of the three pictures and the chips that
  // have notes. It warns about every picture it cannot find and about any kind that no chip, or
  // every chip, of a category has.
  void checkChipPictures() {
    std::map<int, std::array<int, 4>> with;  // category -> chips with package, block, scheme, notes
    std::map<int, int> chipsOf;
    for (const ChipRow& chip : chips_) {
      const std::array<std::string, 3> names = pictureNames(chip.pictures);
      // For example, the descriptor "dip8.blk" gives the members "pdip8.bmp" and "blk.bmp", with
      // no third picture.
      const std::array<std::string, 3> members = {names[0].empty() ? "" : "p" + names[0] + ".bmp",
                                                  names[1].empty() ? "" : names[1] + ".bmp",
                                                  names[2].empty() ? "" : names[2] + ".bmp"};
      // A category seen for the first time gets a value-initialised array, so its counts start at
      // zero.
      auto& counts = with[chip.category];
      ++chipsOf[chip.category];
      for (std::size_t i = 0; i < 3; ++i) {
        if (members[i].empty()) continue;
        ++counts[i];
        if (!hasMember(members[i])) warn(at(chip.source, chip.line) + ": " + utf8(chip.name) + " shows the picture \"" + utf8(members[i]) + "\", which has no source");
      }
      if (!chip.notes.empty()) ++counts[3];
    }
    static const std::array<const char*, 4> kinds = {"package drawings", "block diagrams", "connection diagrams", "notes"};
    std::array<int, 4> totals{};
    for (const auto& [category, counts] : with) {
      for (std::size_t i = 0; i < 4; ++i) {
        totals[i] += counts[i];
        // Both extremes warn. In a category of 3 chips, 0 or 3 chips with notes gives a warning,
        // while 1 or 2 does not.
        if (counts[i] == 0 || counts[i] == chipsOf[category])
          warn("category " + std::to_string(category) + ": " + (counts[i] == 0 ? "no chip has " : "every chip has ") + kinds[i]);
      }
    }
    for (std::size_t i = 0; i < 4; ++i) count(std::string("chips with ") + kinds[i], totals[i]);
  }

  void checkFirms() {
    const TextMember* firms = s_.texts.find("firma.txt");
    if (!firms) {
      warn("the catalogue has no firma.txt");
      return;
    }
    count("firms", static_cast<int>(firms->lines.size()) - 1);
    if (firms->lines.size() <= static_cast<std::size_t>(kDistributorFirmRow))
      warn(firms->source.toStdString() + ": there is no firm row 4, the distributor's");
    int priceLines = 0;
    for (std::size_t k = 0; k < firms->lines.size(); ++k) {
      std::vector<std::string> fields = splitFields(firms->lines[k]);
      // Resizing to 9 fields lets the column reads below index a short row without going past its
      // end; the missing fields read as empty.
      fields.resize(9);
      const std::string where = at(firms->source, static_cast<int>(k) + 1);
      const std::string picture(trimmed(fields[0]));
      // Column 0 holds either a video, matched against the disk files recorded in run, or a
      // picture, matched against the members.
      if (lowerAscii(picture).ends_with(".avi")) {
        if (std::find(videoNames_.begin(), videoNames_.end(), lowerAscii(picture)) == videoNames_.end())
          warn(where + ": the video \"" + utf8(picture) + "\" has no source");
      } else if (!picture.empty() && !hasMember(picture)) {
        warn(where + ": the picture \"" + utf8(picture) + "\" has no source");
      }
      for (int column : {1, 2, 3, 7, 8}) {
        const std::string name(trimmed(fields[static_cast<std::size_t>(column)]));
        if (!name.empty() && !hasMember(name)) warn(where + ": column " + std::to_string(column) + " names \"" + utf8(name) + "\", which is not in the catalogue");
      }
      // Column 3 may name a price list; when that is a text member, its lines add to the count.
      if (const TextMember* prices = s_.texts.find(std::string(trimmed(fields[3])))) priceLines += static_cast<int>(prices->lines.size());
      // The fields are in code page 1251, so the firm name is converted before comparing.
      if (fields[4] == utf8ToCp1251("СИВЕРА") && !hasMember("sivera_int.bmp")) warn(where + ": the firm СИВЕРА needs sivera_int.bmp");
    }
    count("price list lines", priceLines);
  }

  void checkDistributorSections() {
    int stock = 0;
    for (const DistributorSection& section : kDistributorSections) {
      const TextMember* text = s_.texts.find(std::string(section.file) + ".txt");
      if (!text) {
        warn(std::string("the distributor section ") + section.file + ".txt is missing");
        continue;
      }
      // Any line with more fields than the section's column count gets a warning.
      for (std::size_t i = 0; i < text->lines.size(); ++i)
        if (splitFields(text->lines[i]).size() > static_cast<std::size_t>(section.columns))
          warn(at(text->source, static_cast<int>(i) + 1) + ": more fields than the section's " + std::to_string(section.columns) + " columns");
      // One line per section is left out of the stock count, and max keeps an empty file from
      // subtracting.
      stock += std::max(0, static_cast<int>(text->lines.size()) - 1);
    }
    count("distributor stock lines", stock);
  }

  void checkFixedPictures() {
    for (const char* name : {"pd.bmp", "onepoint.bmp", "shop.bmp"})
      if (!hasMember(name)) warn(std::string("the picture ") + name + " has no source");
  }

  const CatalogueSources& s_;
  AssembledCatalogue out_;
  std::vector<ChipRow> chips_;
  std::vector<std::string> videoNames_;
};

// The *.txt files of a folder, sorted by name, as (stem, source).
std::vector<NamedSource> readFolder(const QString& folder) {
  std::vector<NamedSource> sources;
  const QDir dir(folder);
  // Sorting by name gives the sources, and so the members, a fixed order.
  for (const QString& file : dir.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name))
    sources.push_back({toCp1251(withoutExtension(file)), readSource(dir.filePath(file))});
  return sources;
}

// A missing file gives nullopt, and addHeadings and addPackages then skip their step.
std::optional<SourceText> readOptional(const QString& path) {
  if (!QFile::exists(path)) return std::nullopt;
  return readSource(path);
}

}  // namespace

AssembledCatalogue assembleCatalogue(const CatalogueSources& sources) { return Assembler(sources).run(); }

CatalogueSources readCatalogueSources(const QString& dataDirectory) {
  const QDir data(dataDirectory);
  // Only the catalogue folder is required; a missing picture folder just gives an empty entry
  // list.
  if (!data.exists(QStringLiteral("catalogue")))
    throw SourceError(dataDirectory, 0, "holds no folder \"catalogue\"; is it the data folder?");
  CatalogueSources sources;
  for (NamedSource& text : readFolder(data.filePath(QStringLiteral("catalogue"))))
    sources.texts.add({text.name + ".txt", text.source.path, toCp1251Lines(text.source)});
  sources.headings = readOptional(data.filePath(QStringLiteral("pictures/headings.txt")));
  sources.packages = readOptional(data.filePath(QStringLiteral("pictures/packages.txt")));
  sources.diagrams = readFolder(data.filePath(QStringLiteral("pictures/diagrams")));
  sources.drawings = readFolder(data.filePath(QStringLiteral("pictures/drawings")));
  sources.videos = readFolder(data.filePath(QStringLiteral("pictures/videos")));
  return sources;
}

}  // namespace chipdex::demo
