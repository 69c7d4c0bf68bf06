/*
 * Builds catalogue members from UTF-8 text and one-colour pictures, edits member lists by name,
 * and packs a list into a keyed container in a temporary folder. smallCatalogue gives the default
 * list. setMember and removeMember let a test change that list before CatalogueFixture's
 * constructor writes data.dat and reopens it. Names are matched without regard to case, and the
 * fixture lowercases them, so a test may give names in mixed case.
 */
#include "support/catalogue_fixture.h"

#include "core/text_encoding.h"

#include <algorithm>

namespace chipdex::test {

// Each line is converted to code page 1251 and followed by CR LF, the last line included. {"a",
// "b"} gives the bytes of a, CR LF, the bytes of b, CR LF, and an empty list gives an empty
// member.
Member textMember(const QString& name, const std::vector<std::string>& utf8Lines) {
  std::string bytes;
  for (const std::string& line : utf8Lines) bytes += utf8ToCp1251(line) + "\r\n";
  return {name, bytes};
}

// Every picture has the same bytes, so pictures differ only by name.
Member pictureMember(const QString& name) { return {name, bmpBytes(4, 4, Qt::darkBlue)}; }

std::vector<Member> smallCatalogue() {
  // Fields are split by a single backslash, since each "\\" in the source is one byte, so a run
  // such as "\\\\" leaves an empty field. The part names in element.txt and analogi.txt are all
  // ones that appear in the category tables.
  std::vector<Member> members{
      textMember(QStringLiteral("tabhead.txt"),
                 {"vcr\\-\\3\\в канале цветности\\6\\1,2;21,",
                  "tv1\\-\\1\\в канале цветности\\8\\1,2;12,13.14#,",
                  "pw\\-\\2\\в системах питания\\6\\1,2;21,"}),
      textMember(QStringLiteral("tv1.txt"),
                 {"Тип\\Фирма\\Функции\\U\\I\\F\\p\\n",
                  "TDA8362\\Philips\\Декодер PAL/NTSC\\8\\1...3\\Нет\\dip52.#btda8362.stda8362\\Один#два%три",
                  "TDA8366\\Philips\\Декодер\\12\\2 - 4\\5\\dip52..\\",
                  "KA2101\\Samsung\\Декодер\\8\\0,5\\7\\sip9.$bka2101.\\",
                  "LA7910\\Sanyo\\Коммутатор\\Нет\\\\9\\\\"}),
      textMember(QStringLiteral("pw.txt"),
                 {"Тип\\Фирма\\Функции\\U\\p\\n", "STR50103\\Sanken\\Стабилизатор\\50\\to220.bstr.sstr\\"}),
      textMember(QStringLiteral("vcr.txt"), {"Тип\\Фирма\\Функции\\U\\p\\n", "LA7155\\Sanyo\\Декодер\\5\\dip24..\\"}),
      textMember(QStringLiteral("print1.txt"), {"Uпит", "Iпотр", "Fmax"}),
      textMember(QStringLiteral("print2.txt"), {"Uвых"}),
      textMember(QStringLiteral("nrint1.txt"), {"Тип", "Фирма", "Функции", "Uпит, В", "Iпотр, мА", "Fmax, МГц"}),
      textMember(QStringLiteral("nrint2.txt"), {"Тип", "Фирма", "Функции", "Uвых, В"}),
      textMember(QStringLiteral("print3.txt"), {"Uпит"}),
      textMember(QStringLiteral("nrint3.txt"), {"Тип", "Фирма", "Функции", "Uпит, В"}),
      textMember(QStringLiteral("element.txt"),
                 {"KA2101\\1\\3\\\\sip9.$bka2101.\\", "LA7155\\0\\\\\\dip24..\\", "LA7910\\1\\\\\\\\", "STR50103\\2\\\\2.1\\to220.bstr.sstr\\",
                  "TDA8362\\1\\0\\1.1,2.2\\dip52.#btda8362.stda8362\\Один#два%три", "TDA8366\\1\\0\\1.2\\dip52..\\"}),
      textMember(QStringLiteral("analogi.txt"), {"TDA8362", "TDA8366", "", "KA2101", "TDA8362"}),
      textMember(QStringLiteral("firma.txt"),
                 {"general.bmp\\\\\\\\Все фирмы\\\\\\\\",
                  "f1.bmp\\map1.bmp\\f1.txt\\price1.txt\\Элком\\\\1\\sect1.txt\\w1.txt",
                  "video.avi\\\\\\price2.txt\\СИВЕРА\\опт\\\\\\"}),
      textMember(QStringLiteral("price1.txt"), {"Наименование\\Цена\\", "TDA8362\\100\\", "TDA8366\\120\\"}),
      textMember(QStringLiteral("price2.txt"), {"Прайс\\", "STR50103\\", "TDA8362\\"}),
      textMember(QStringLiteral("sect1.txt"), {"Микросхемы\\1"}),
      textMember(QStringLiteral("w1.txt"), {"200", "80"}),
      textMember(QStringLiteral("f1.txt"), {"Элком: микросхемы"}),
      textMember(QStringLiteral("hint.txt"), {"x\\Напряжение питания\\12 21", "x\\Ток потребления\\13,14"}),
      textMember(QStringLiteral("dict.txt"),
                 {"АПЧ\\Автоматическая подстройка частоты", "АРУ\\Автоматическая регулировка усиления",
                  "ПЧ\\Промежуточная частота", "ТВ\\Телевидение"}),
  };
  // Pictures come after the texts. Mixed-case names such as Pdip52.bmp are lowercased only by the
  // fixture.
  for (const char* picture : {"pd.bmp", "onepoint.bmp", "hf0.bmp", "hf1.bmp", "hf2.bmp", "hf12.bmp", "hf13.bmp",
                              "hf14.bmp", "hf21.bmp", "Pdip52.bmp", "Pdip24.bmp", "btda8362.bmp", "stda8362.bmp", "Psip9.bmp",
                              "bka2101.bmp", "Pto220.bmp", "bstr.bmp", "sstr.bmp", "general.bmp", "f1.bmp",
                              "map1.bmp", "shop.bmp", "sivera_int.bmp"})
    members.push_back(pictureMember(QString::fromLatin1(picture)));
  // Each section name gets ".txt" appended, so MICR becomes MICR.txt, and every such file holds
  // the same one line of four fields.
  for (const char* section : {"MICR", "TRANZ", "DIOD", "BAR", "SVETD", "TIR", "OPT", "KOND", "KOMM",
                              "RELE", "KVAR", "LAMP", "USTAN", "REZ_PER", "REZ_POST", "GOT", "I_MICR1",
                              "I_MICR2", "I_TRANZ", "I_DIOD", "I_KING", "I_KOND", "I_KOMM", "I_STR", "I_VID",
                              "I_RAZN"})
    members.push_back(textMember(QString::fromLatin1(section) + QStringLiteral(".txt"), {"name\\a\\b\\c"}));
  return members;
}

// Removing first leaves no member with this name in any case, so the list keeps only the new one.
// It goes to the end, which CatalogueFixture's sort makes harmless.
void setMember(std::vector<Member>& members, Member member) {
  removeMember(members, member.name);
  members.push_back(std::move(member));
}

// Removing "TV1.TXT" drops "tv1.txt". A name that is not present leaves the list unchanged.
void removeMember(std::vector<Member>& members, const QString& name) {
  members.erase(std::remove_if(members.begin(), members.end(),
                               [&name](const Member& m) { return m.name.compare(name, Qt::CaseInsensitive) == 0; }),
                members.end());
}

CatalogueFixture::CatalogueFixture(const std::vector<Member>& members) {
  // Works on a copy, so the caller's list is left as given.
  std::vector<Member> sorted = members;
  // Sorting uses lowercase names and the names are then lowercased, so "Pdip52.bmp" is stored as
  // "pdip52.bmp" after "pd.bmp", since '.' sorts below 'i'.
  std::sort(sorted.begin(), sorted.end(),
            [](const Member& a, const Member& b) { return a.name.toLower() < b.name.toLower(); });
  for (Member& m : sorted) m.name = m.name.toLower();
  // The whole container is written first and then opened from disk with the same key.
  writeContainer(dataFile(), sorted, dataDatKey());
  container_ = TCommonStream::OpenContainer(dataFile(), dataDatKey());
  container_->FromContainer = true;
  // TempDir::path ends in a slash, so DataDir does too.
  container_->DataDir = dir_.path();
  // video.avi, named in firma.txt, is a plain four-byte file beside data.dat, not a container
  // member.
  writeFile(dir_.file(QStringLiteral("video.avi")), "RIFF");
}

}  // namespace chipdex::test
