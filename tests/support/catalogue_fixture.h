#pragma once
// A small catalogue written in code: texts given in UTF-8 (stored in code page
// 1251, lines ended by CR LF), pictures of one colour, packed into a container
// in a fresh folder and opened as the program opens "data.dat".

#include "catalogue/catalogue_files.h"
#include "support/container_fixture.h"

#include <memory>
#include <string>
#include <vector>

namespace chipdex::test {

// A text member from UTF-8 lines.
Member textMember(const QString& name, const std::vector<std::string>& utf8Lines);
// A 4 x 4 picture member.
Member pictureMember(const QString& name);

// A catalogue of three categories (0 "vcr" and 2 "pw", 6 columns: one
// parameter; 1 "tv1", 8 columns: three parameters) with its element list,
// analogues, firms, price lists, hints, dictionary and every picture it names.
std::vector<Member> smallCatalogue();

// Replaces (or adds) a member of a member list.
void setMember(std::vector<Member>& members, Member member);
void removeMember(std::vector<Member>& members, const QString& name);

class CatalogueFixture {
 public:
  explicit CatalogueFixture(const std::vector<Member>& members = smallCatalogue());

  TCommonStream& container() { return *container_; }
  CatalogueFiles files() { return {*container_, dir_.path()}; }
  QString dataFile() const { return dir_.file(QStringLiteral("data.dat")); }
  const TempDir& dir() const { return dir_; }

 private:
  TempDir dir_;
  std::unique_ptr<TCommonStream> container_;
};

}  // namespace chipdex::test
