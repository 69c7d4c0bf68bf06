/*
 * Supplies the helpers behind the fixtures: a temporary folder, container writing through
 * TCommonStream or as a hand-built byte image, a position-keyed XOR coder, whole-file I/O, BMP
 * pictures, and a memory device that fails once a byte budget is spent. writeContainer and
 * layoutContainer both read a negative capacity as one slot per member. File and picture failures
 * are thrown as std::runtime_error.
 */
#include "support/container_fixture.h"

#include "core/text_encoding.h"
#include "store/container.h"

#include <QFile>
#include <QImage>
#include <QtEndian>

#include <stdexcept>

namespace chipdex::test {

TempDir::TempDir() {
  // Throws at once, so no fixture is built around a folder that was never made.
  if (!dir_.isValid()) throw std::runtime_error("cannot create a temporary folder");
}

// The trailing slash lets file() join a name by plain concatenation.
QString TempDir::path() const { return dir_.path() + QLatin1Char('/'); }

QString TempDir::file(const QString& name) const { return path() + name; }

void writeContainer(const QString& fileName, const std::vector<Member>& members,
                    std::string_view key, int capacity) {
  auto container = TCommonStream::CreateContainer(
      fileName, capacity < 0 ? static_cast<int>(members.size()) : capacity, key);
  // Each member is added, written and given its size, in that order, before the container is
  // finished.
  for (const Member& member : members) {
    container->AddMember(member.name);
    std::string bytes = member.bytes;
    container->WriteBuffer(bytes.data(), static_cast<qint64>(bytes.size()));
    container->SetMemberSize(static_cast<qint32>(bytes.size()));
  }
  container->FinishContainer();
}

namespace {

template <typename T>
void append(std::string& out, T value) {
  char bytes[sizeof(T)];
  qToLittleEndian<T>(value, bytes);
  out.append(bytes, sizeof(T));
}

}  // namespace

std::string layoutContainer(const std::vector<Member>& members, int capacity) {
  if (capacity < 0) capacity = static_cast<int>(members.size());
  // The image is an 8-byte header (total size as int32, then capacity and count as uint16, all
  // little-endian), then capacity slots of 34 bytes, then each member as an int32 length and its
  // bytes. With capacity 2, directoryEnd is 76, so a 10-byte first member sits at 76 and the
  // second at 90.
  const std::size_t directoryEnd = 8 + 34 * static_cast<std::size_t>(capacity);
  std::string directory;
  std::string records;
  for (const Member& member : members) {
    // A slot holds a length byte, the name from offset 1, zeros up to 30, and the record offset in
    // its last four bytes. Names longer than 29 bytes are cut.
    const std::string name = toCp1251(member.name).substr(0, 29);
    std::string slot(34, '\0');
    slot[0] = static_cast<char>(name.size());
    slot.replace(1, name.size(), name);
    slot.resize(30);
    append<qint32>(slot, static_cast<qint32>(directoryEnd + records.size()));
    directory += slot;
    append<qint32>(records, static_cast<qint32>(member.bytes.size()));
    records += member.bytes;
  }
  // Unused slots stay zero.
  directory.resize(directoryEnd - 8, '\0');
  std::string file;
  append<qint32>(file, static_cast<qint32>(directoryEnd + records.size()));
  append<quint16>(file, static_cast<quint16>(capacity));
  append<quint16>(file, static_cast<quint16>(members.size()));
  return file + directory + records;
}

std::string codeBytes(std::string bytes, std::string_view key) {
  // Each byte is XORed with the key byte at p modulo the key length and with p modulo 256, so
  // coding twice restores the input. With key "ab", byte 3 is XORed with 'b' and 3. Only the first
  // 60 key bytes count.
  key = key.substr(0, 60);
  if (key.empty()) return bytes;
  for (std::size_t p = 0; p < bytes.size(); ++p)
    bytes[p] = static_cast<char>(bytes[p] ^ key[p % key.size()] ^ static_cast<char>(p % 256));
  return bytes;
}

void writeFile(const QString& fileName, std::string_view bytes) {
  QFile file(fileName);
  // A failed open or a short write throws. An existing file is truncated.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()))
    throw std::runtime_error("cannot write " + fileName.toStdString());
}

std::string readFile(const QString& fileName) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read " + fileName.toStdString());
  return file.readAll().toStdString();
}

std::string bmpBytes(int width, int height, QColor color) {
  QImage picture(width, height, QImage::Format_RGB32);
  picture.fill(color);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!picture.save(&buffer, "BMP")) throw std::runtime_error("cannot make a BMP picture");
  return bytes.toStdString();
}

FailingDevice::FailingDevice(const QByteArray& initial, qint64 budget) : budget_(budget) {
  setData(initial);
  // Opened unbuffered, so each read or write reaches readData or writeData with its own size.
  // Reads and writes spend one shared budget.
  open(QIODevice::ReadWrite | QIODevice::Unbuffered);
}

qint64 FailingDevice::allowance(qint64 wanted) {
  // With budget 10, a write of 6 gets 6, a read of 8 gets 4, and every later call gets -1. A
  // budget of 0 or below fails every call from the start.
  if (budget_ <= 0) return -1;
  const qint64 granted = std::min(wanted, budget_);
  budget_ -= granted;
  return granted;
}

qint64 FailingDevice::readData(char* data, qint64 maxSize) {
  const qint64 granted = allowance(maxSize);
  return granted < 0 ? -1 : QBuffer::readData(data, granted);
}

qint64 FailingDevice::writeData(const char* data, qint64 maxSize) {
  const qint64 granted = allowance(maxSize);
  return granted < 0 ? -1 : QBuffer::writeData(data, granted);
}

}  // namespace chipdex::test
