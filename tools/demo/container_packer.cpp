/*
 * Collects members under unique lower-cased names, then writes them either into a keyed container
 * or as separate files in a folder.
 */
#include "demo/container_packer.h"

#include "core/error.h"
#include "core/text_encoding.h"
#include "store/container.h"

#include <QDir>
#include <QFile>

namespace chipdex::demo {

void MemberSet::add(const std::string& name, QByteArray bytes) {
  const std::string stored = lowerAscii(name);
  // The length limit is checked on the lower-cased name.
  if (stored.empty() || stored.size() > static_cast<std::size_t>(TCommonStream::kNameLength))
    throw Error("the member name \"" + cp1251ToUtf8(stored) + "\" is empty or longer than 29 characters");
  // names_ holds upper-cased names, so "A.bmp" after "a.bmp" counts as made twice.
  if (!names_.insert(upperCase(stored)).second) throw Error("the member \"" + cp1251ToUtf8(stored) + "\" is made twice");
  members_.push_back({stored, std::move(bytes)});
}

bool MemberSet::contains(const std::string& name) const { return names_.count(upperCase(name)) > 0; }

void packContainer(const QString& path, const std::vector<Member>& members, const std::string& key) {
  // Everything is written to path.part first. The inner scope releases the container before the
  // rename, and the old file is removed because the rename fails while the destination exists.
  const QString partial = path + QStringLiteral(".part");
  {
    auto container = TCommonStream::CreateContainer(partial, static_cast<int>(members.size()), key);
    for (const Member& member : members) {
      // For each member, the calls run in this order: add, then write its bytes, then set its
      // size.
      container->AddMember(fromCp1251(member.name));
      container->WriteBuffer(member.bytes.constData(), member.bytes.size());
      container->SetMemberSize(static_cast<qint32>(member.bytes.size()));
    }
    container->FinishContainer();
  }
  QFile::remove(path);
  if (!QFile::rename(partial, path)) throw Error("can't put the container in place: " + path.toStdString());
}

void writeMemberFiles(const QString& directory, const std::vector<Member>& members) {
  QDir().mkpath(directory);
  for (const Member& member : members) {
    QFile file(directory + QLatin1Char('/') + fromCp1251(member.name));
    if (!file.open(QIODevice::WriteOnly) || file.write(member.bytes) != member.bytes.size())
      throw Error("can't write " + file.fileName().toStdString());
  }
}

}  // namespace chipdex::demo
