#pragma once
// Fixtures shared by the tests: temporary folders, containers made in code
// (by the real writer, or laid out byte by byte for hostile variants), small
// pictures, and a device that fails after a number of bytes.

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QString>
#include <QTemporaryDir>

#include <string>
#include <string_view>
#include <vector>

namespace chipdex::test {

// A UTF-8 literal as a QString (the sources are UTF-8).
inline QString q(const char* utf8) { return QString::fromUtf8(utf8); }

// A fresh folder, removed with everything in it when the object goes.
class TempDir {
 public:
  TempDir();
  // The folder with a trailing "/".
  QString path() const;
  // path() + name.
  QString file(const QString& name) const;

 private:
  QTemporaryDir dir_;
};

struct Member {
  QString name;       // as given to AddMember
  std::string bytes;  // the member's bytes (code page 1251 for texts)
};

// Writes a container holding the members in order through the real writer;
// capacity -1 means the number of members.
void writeContainer(const QString& fileName, const std::vector<Member>& members,
                    std::string_view key, int capacity = -1);

// The plain bytes of a container laid out by hand, independently of the
// writer: header, `capacity` slots (unused ones zero), records. Alter them
// to make hostile containers; store them with writeFile(codeBytes(...)).
std::string layoutContainer(const std::vector<Member>& members, int capacity = -1);
// The bytes as they are stored under the key from position 0 on, transformed
// byte by byte (independently of TCodeStream).
std::string codeBytes(std::string bytes, std::string_view key);

void writeFile(const QString& fileName, std::string_view bytes);
std::string readFile(const QString& fileName);

// A BMP picture filled with one colour.
std::string bmpBytes(int width, int height, QColor color);

// A memory device (open for reading and writing, unbuffered) whose reads and
// writes stop once `budget` bytes in all have passed through it: the call that
// crosses the limit transfers only what is left, later calls fail.
class FailingDevice : public QBuffer {
 public:
  FailingDevice(const QByteArray& initial, qint64 budget);

 protected:
  qint64 readData(char* data, qint64 maxSize) override;
  qint64 writeData(const char* data, qint64 maxSize) override;

 private:
  qint64 allowance(qint64 wanted);

  qint64 budget_;
};

}  // namespace chipdex::test
