#pragma once
// The members of a catalogue being assembled, and packing them into a
// container file.

#include <QByteArray>
#include <QString>

#include <set>
#include <string>
#include <vector>

namespace chipdex::demo {

struct Member {
  std::string name;  // code page 1251, lower-cased
  QByteArray bytes;
};

class MemberSet {
 public:
  // A member name is at most 29 characters; each name once (ignoring case).
  void add(const std::string& name, QByteArray bytes);
  bool contains(const std::string& name) const;
  const std::vector<Member>& members() const { return members_; }

 private:
  std::vector<Member> members_;
  std::set<std::string> names_;  // upper-cased, for the case-insensitive check
};

// Writes the members into a new container at `path` with the key, through a
// temporary file that replaces `path` only when the container is complete.
void packContainer(const QString& path, const std::vector<Member>& members, const std::string& key);

// Writes every member as a file into the directory (to look at the pictures).
void writeMemberFiles(const QString& directory, const std::vector<Member>& members);

}  // namespace chipdex::demo
