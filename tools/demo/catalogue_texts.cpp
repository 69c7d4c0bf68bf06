/*
 * Keeps the text members in a map keyed by lower-cased name, so add, find and require all match
 * names regardless of A-Z case.
 */
#include "demo/catalogue_texts.h"

#include "core/text_encoding.h"
#include "demo/source_text.h"

namespace chipdex::demo {

void CatalogueTexts::add(TextMember member) {
  member.name = memberName(member.name);
  // try_emplace keeps the first member, and the error names both the second member's source and
  // the first's.
  const auto [at, added] = members_.try_emplace(member.name, member);
  if (!added)
    throw SourceError(member.source, 0,
                      "the member \"" + cp1251ToUtf8(member.name) + "\" also comes from " + at->second.source.toStdString());
}

const TextMember* CatalogueTexts::find(const std::string& name) const {
  const auto at = members_.find(memberName(name));
  return at == members_.end() ? nullptr : &at->second;
}

const TextMember& CatalogueTexts::require(const std::string& name, const QString& namedIn, int line) const {
  if (const TextMember* member = find(name)) return *member;
  throw SourceError(namedIn, line, "names the file \"" + cp1251ToUtf8(name) + "\", which is not in the catalogue");
}

std::string memberName(const std::string& fileName) { return lowerAscii(fileName); }

}  // namespace chipdex::demo
