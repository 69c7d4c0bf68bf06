#pragma once
// The catalogue's text members in code page 1251, each with the source it
// came from, so that a fault can be reported at its file and line.

#include <QString>

#include <map>
#include <string>
#include <vector>

namespace chipdex::demo {

struct TextMember {
  std::string name;  // member name, lower-cased
  QString source;    // the source file (or the member name for generated texts)
  std::vector<std::string> lines;
};

class CatalogueTexts {
 public:
  // Adds a member; a second member of the same (lower-cased) name is an error.
  void add(TextMember member);
  const TextMember* find(const std::string& name) const;
  // The member, or a SourceError at the place that names it.
  const TextMember& require(const std::string& name, const QString& namedIn, int line) const;
  const std::map<std::string, TextMember>& members() const { return members_; }

 private:
  std::map<std::string, TextMember> members_;
};

// The member name a file name gives: A-Z lower-cased.
std::string memberName(const std::string& fileName);

}  // namespace chipdex::demo
