/*
 * Reads and writes the container layout: an 8-byte header (total file size at 0, capacity and
 * member count as 16-bit values at 4 and 6), then capacity slots of 34 bytes (name length byte, 29
 * name bytes, 4-byte member offset), then member records, each a 4-byte size followed by its
 * bytes. Opening reads and checks the header and the used slots and keeps them as a name-sorted
 * directory that lookups binary-search. Loading asks the overlay first, reads a disk file when
 * FromContainer is false, and falls back to a placeholder picture. Writing goes CreateContainer,
 * then AddMember and SetMemberSize per member, then FinishContainer. Every byte passes through
 * TCodeStream, so each field is written and read at its absolute position.
 */
#include "store/container.h"

#include "core/error.h"
#include "core/text_encoding.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <memory>


namespace chipdex {

namespace {

constexpr qint64 kHeaderSize = 8;
constexpr qint64 kCapacityOffset = 4;
constexpr qint64 kCountOffset = 6;
// Longest name a lookup keeps; longer than any stored name, so that a cut
// name is never found under its full form.
constexpr std::size_t kLookupLength = 31;
// Pictures above this many pixels are refused before they are decoded.
constexpr qint64 kMaxPicturePixels = 16 * 1024 * 1024;

[[noreturn]] void throwBroken() { throw EInvalidFileFormat("Файл испорчен"); }

QString placeholderName(bool useDot) {
  return useDot ? QStringLiteral("onepoint.bmp") : QStringLiteral("pd.bmp");
}

// The whole file in one read: room is asked for its full size, and arrived is told once, with that
// size.
void readDiskFile(const QString& fileName, const TCommonStream::Room& room, const TCommonStream::Arrived& arrived) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly))
    throw EStreamError(formatMessage("Cannot open file %s", fileName.toStdString()));
  const qint64 size = file.size();
  if (size > std::numeric_limits<qint32>::max()) throw EStreamError("Stream read error");
  if (file.read(room(size), size) != size) throw EStreamError("Stream read error");
  if (arrived) arrived(size);
}

// Room for the bytes in a QByteArray.
TCommonStream::Room roomIn(QByteArray& bytes) {
  // The lambda holds a reference, so the array must outlive the read; each call replaces the
  // array's contents.
  return [&bytes](qint64 size) {
    bytes = QByteArray(size, Qt::Uninitialized);
    return bytes.data();
  };
}

// Resets a flag when the scope ends, however it ends.
class ResetOnExit {
 public:
  explicit ResetOnExit(bool& flag) : flag_(flag) {}
  ~ResetOnExit() { flag_ = false; }
  ResetOnExit(const ResetOnExit&) = delete;
  ResetOnExit& operator=(const ResetOnExit&) = delete;

 private:
  bool& flag_;
};

}  // namespace

std::string dataDatKey() { return utf8ToCp1251("5.8))4kлвe2<h3qqtoжs~=;odmцн?*"); }

std::string TCommonStream::MemberName(const QString& fileName) {
  // cut is -1 when no separator is present, so mid(0) keeps the whole name; "C:\pics\Chip.BMP"
  // gives "chip.bmp".
  const qsizetype cut = std::max({fileName.lastIndexOf(QLatin1Char('\\')),
                                  fileName.lastIndexOf(QLatin1Char('/')),
                                  fileName.lastIndexOf(QLatin1Char(':'))});
  return lowerAscii(toCp1251(QStringView(fileName).mid(cut + 1)));
}

// ---------------------------------------------------------------- opening

std::unique_ptr<TCommonStream> TCommonStream::OpenContainer(const QString& fileName,
                                                             std::string_view key) {
  // Plain new, since the inherited constructors are private and std::make_unique could not reach
  // them.
  std::unique_ptr<TCommonStream> container(new TCommonStream(fileName, Mode::OpenRead, key));
  container->loadDirectory();
  return container;
}

std::unique_ptr<TCommonStream> TCommonStream::OpenContainer(std::unique_ptr<QIODevice> device,
                                                             std::string_view key) {
  std::unique_ptr<TCommonStream> container(new TCommonStream(std::move(device), key));
  container->loadDirectory();
  return container;
}

void TCommonStream::loadDirectory() {
  const qint64 fileSize = Size();
  // The first field must equal the file's size, as FinishContainer stamps it; a file cut short or
  // never finished fails here.
  if (fileSize < kHeaderSize || readInt32(0) != fileSize) throwBroken();

  std::array<uchar, 4> counts{};
  Seek(kCapacityOffset, Origin::Begin);
  ReadBuffer(counts.data(), counts.size());
  const qint64 capacity = qFromLittleEndian<quint16>(counts.data());
  const qint64 count = qFromLittleEndian<quint16>(counts.data() + 2);
  // With capacity 100, members may start no earlier than 8 + 34 × 100 = 3408.
  const qint64 membersStart = kHeaderSize + kSlotSize * capacity;
  if (count > capacity || membersStart > fileSize) throwBroken();

  // The whole directory in one read; its size is bounded by the file's.
  std::string slots(static_cast<std::size_t>(kSlotSize * count), '\0');
  // Reading the counts left the stream at 8, the first slot; only the count slots in use are read.
  ReadBuffer(slots.data(), static_cast<qint64>(slots.size()));

  // Containers written in name order (as chipdex-pack writes them) need no
  // sorting. Others have their slots put in name order first, in a tight loop
  // of copies whose scattered reads the processor can overlap. Each name is
  // cut to its slot here; the checks below refuse a longer one.
  std::vector<std::string_view> names(static_cast<std::size_t>(count));
  for (std::size_t i = 0; i < names.size(); ++i) {
    const char* slot = slots.data() + i * kSlotSize;
    // The length byte is capped at 29 here so every view stays inside its slot, even for a slot
    // the loop below refuses.
    names[i] = std::string_view(slot + 1, std::min<std::size_t>(static_cast<uchar>(slot[0]), kNameLength));
  }
  const char* inNameOrder = slots.data();
  std::unique_ptr<char[]> sorted;
  if (!std::is_sorted(names.begin(), names.end(), lessText)) {
    // order[k] is the index of the slot that comes kth in name order, as the copy below uses it.
    const std::vector<std::size_t> order = collationOrder(names);
    sorted = std::make_unique_for_overwrite<char[]>(slots.size());
    for (std::size_t k = 0; k < order.size(); ++k)
      std::memcpy(sorted.get() + k * kSlotSize, slots.data() + order[k] * kSlotSize, kSlotSize);
    inNameOrder = sorted.get();
  }

  directory_.clear();
  directory_.reserve(static_cast<std::size_t>(count));
  for (qint64 i = 0; i < count; ++i) {
    const char* slot = inNameOrder + i * kSlotSize;
    const auto nameLength = static_cast<uchar>(slot[0]);
    const qint32 offset = qFromLittleEndian<qint32>(slot + kNameLength + 1);
    // The 4-byte size field must lie inside the file: in a 1000-byte file an offset above 996 is
    // refused.
    if (nameLength > kNameLength || offset < membersStart || offset > fileSize - 4) throwBroken();
    directory_.push_back({std::string(slot + 1, nameLength), offset});
  }
}

// ---------------------------------------------------------------- reading

std::vector<TCommonStream::DirectoryEntry>::const_iterator TCommonStream::find(
    std::string_view memberName) const {
  const auto at = std::lower_bound(
      directory_.begin(), directory_.end(), memberName,
      [](const DirectoryEntry& entry, std::string_view name) { return lessText(entry.name, name); });
  // lower_bound gives only the first entry not less than the name; compareText confirms it is the
  // same name.
  if (at != directory_.end() && compareText(at->name, memberName) == 0) return at;
  return directory_.end();
}

bool TCommonStream::HasMember(const QString& name) const {
  const std::string memberName = MemberName(name);
  return find(std::string_view(memberName).substr(0, kLookupLength)) != directory_.end();
}

void TCommonStream::LocateMember(const QString& name) {
  const std::string memberName = MemberName(name).substr(0, kLookupLength);
  const auto entry = find(memberName);
  // The message names the looked-up form: directory stripped, lower-cased, cut to 31 bytes.
  if (entry == directory_.end()) throw Error(formatMessageCp1251("Файл %s не существует", memberName));
  LocateEntry(*entry);
}

void TCommonStream::LocateEntry(const DirectoryEntry& entry) {
  const qint32 size = readInt32(entry.offset);
  // In a 1000-byte file, a record at 900 may hold at most 1000 - 900 - 4 = 96 bytes.
  if (size < 0 || size > Size() - entry.offset - 4) throwBroken();
  // readInt32 left the stream at offset + 4, which is MemberStart, so copyMember reads from here
  // without another seek.
  MemberStart = entry.offset + 4;
  MemberSize = size;
}

void TCommonStream::loadOwnBytes(const QString& name, const Room& room, const Arrived& arrived) {
  if (!FromContainer) return readDiskFile(name, room, arrived);
  LocateMember(name);
  copyMember(room, arrived);
}

QByteArray TCommonStream::loadOwnBytes(const QString& name) {
  QByteArray bytes;
  loadOwnBytes(name, roomIn(bytes), {});
  return bytes;
}

QByteArray TCommonStream::EntryBytes(const DirectoryEntry& entry) {
  LocateEntry(entry);
  QByteArray bytes;
  copyMember(roomIn(bytes));
  return bytes;
}

// Room is taken once for the whole member, then filled in pieces of up to 61440 bytes; a member of
// size 0 asks for room of 0 and reads nothing.
void TCommonStream::copyMember(const Room& room, const Arrived& arrived) {
  char* const into = room(MemberSize);
  for (qint64 done = 0; done < MemberSize;) {
    const qint64 piece = std::min<qint64>(kCopyPiece, MemberSize - done);
    ReadBuffer(into + done, piece);
    done += piece;
    if (arrived) arrived(done);
  }
}

void TCommonStream::LoadBytes(const QString& name, const Room& room, const Arrived& arrived) {
  // Only the overlay's own directory is checked; the overlay's LoadBytes then applies its own
  // overlay and FromContainer rules.
  if (Overlay != nullptr && Overlay->HasMember(name)) return Overlay->LoadBytes(name, room, arrived);
  loadOwnBytes(name, room, arrived);
}

QByteArray TCommonStream::LoadBytes(const QString& name) {
  QByteArray bytes;
  LoadBytes(name, roomIn(bytes));
  return bytes;
}

void TCommonStream::LoadStrings(const QString& name, std::vector<std::string>& list) {
  const QByteArray bytes = LoadBytes(name);
  SplitLines(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), list);
}

void TCommonStream::LoadPicture(const QString& name, QImage& picture) {
  // UseDotPlaceholder is cleared when this call ends, however it ends, so a caller's choice of
  // placeholder holds for one picture only.
  const ResetOnExit reset(UseDotPlaceholder);
  loadPicture(name, picture, true);
}

void TCommonStream::loadPicture(const QString& name, QImage& picture, bool mayFallBack) {
  if (Overlay != nullptr && Overlay->HasMember(name)) {
    // The overlay then handles its own fallback, with its own UseDotPlaceholder.
    Overlay->LoadPicture(name, picture);
    return;
  }
  try {
    picture = DecodePicture(loadOwnBytes(name));
  } catch (const Error&) {
    if (!mayFallBack) throw;
    loadPicture(DataDir + placeholderName(UseDotPlaceholder), picture, false);
  }
}

QImage DecodePicture(const QByteArray& bytes) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "bmp");
  // size() reads only the header, so the checks below run before any pixel memory is taken.
  const QSize size = reader.size();
  if (!size.isValid() || size.isEmpty() ||
      qint64{size.width()} * size.height() > kMaxPicturePixels)
    throw EInvalidFileFormat("Неверный формат файла");
  QImage picture;
  if (!reader.read(&picture)) throw EInvalidFileFormat("Неверный формат файла");
  return picture;
}

// ---------------------------------------------------------------- writing

bool TCommonStream::NameLess::operator()(const std::string& a, const std::string& b) const {
  // The same case-insensitive order as lookups, so "A.bmp" counts as a duplicate of "a.bmp".
  return lessText(a, b);
}

void TCommonStream::checkCapacity(int capacity) {
  if (capacity < 0 || capacity > kMaxCapacity) throw Error("Слишком много файлов");
}

std::unique_ptr<TCommonStream> TCommonStream::CreateContainer(const QString& fileName, int capacity,
                                                               std::string_view key) {
  checkCapacity(capacity);
  std::unique_ptr<TCommonStream> container(new TCommonStream(fileName, Mode::Create, key));
  container->layOut(capacity);
  return container;
}

std::unique_ptr<TCommonStream> TCommonStream::CreateContainer(std::unique_ptr<QIODevice> device,
                                                               int capacity, std::string_view key) {
  checkCapacity(capacity);
  std::unique_ptr<TCommonStream> container(new TCommonStream(std::move(device), key));
  container->layOut(capacity);
  return container;
}

void TCommonStream::layOut(int capacity) {
  // The first 4 bytes become filler; FinishContainer stamps the real size over them.
  Seek(0, Origin::Begin);
  WriteFiller(4);
  // As a 32-bit value: its low 16 bits are the capacity and its high 16 bits, zero, the member
  // count at offset 6.
  writeInt32(kCapacityOffset, capacity);
  WriteFiller(qint64{kSlotSize} * capacity);
}

void TCommonStream::AddMember(const QString& name) {
  // Kept in its own case, not lower-cased as MemberName does; cut to 29 bytes before the duplicate
  // check.
  std::string stored = toCp1251(name).substr(0, kNameLength);
  if (addedNames_.count(stored) != 0)
    throw Error(formatMessage("Файл %s уже существует", name.toStdString()));
  std::array<uchar, 4> counts{};
  Seek(kCapacityOffset, Origin::Begin);
  ReadBuffer(counts.data(), counts.size());
  const quint16 capacity = qFromLittleEndian<quint16>(counts.data());
  const quint16 count = qFromLittleEndian<quint16>(counts.data() + 2);
  // Every check comes before the first write, so a refused member leaves the file as it was.
  if (count >= capacity) throw Error("Слишком много файлов");
  const qint64 offset = Size();
  if (offset > std::numeric_limits<qint32>::max() - 4) throw Error("Файл слишком велик");

  // Zero-filled, so name bytes past the name's length are zero.
  std::array<char, kSlotSize> slot{};
  slot[0] = static_cast<char>(stored.size());
  std::copy(stored.begin(), stored.end(), slot.begin() + 1);
  qToLittleEndian<qint32>(static_cast<qint32>(offset), slot.data() + kNameLength + 1);
  // The next free slot is the one at index count.
  Seek(kHeaderSize + qint64{kSlotSize} * count, Origin::Begin);
  WriteBuffer(slot.data(), slot.size());

  addedNames_.insert(std::move(stored));
  MemberStart = static_cast<qint32>(offset) + 4;
  MemberSize = 0;

  std::array<uchar, 2> newCount{};
  qToLittleEndian<quint16>(static_cast<quint16>(count + 1), newCount.data());
  Seek(kCountOffset, Origin::Begin);
  WriteBuffer(newCount.data(), newCount.size());
  // The record starts with size 0, and the stream is left at offset + 4, MemberStart, ready for
  // the member's bytes.
  writeInt32(offset, 0);
}

void TCommonStream::SetMemberSize(qint32 size) {
  MemberSize = size;
  // Rewrites the record's size field; the stream is left at MemberStart.
  writeInt32(MemberStart - 4, size);
}

void TCommonStream::FinishContainer() {
  const qint64 size = Size();
  if (size > std::numeric_limits<qint32>::max()) throw Error("Файл слишком велик");
  // Only after this stamp does OpenContainer accept the file.
  writeInt32(0, static_cast<qint32>(size));
  addedNames_.clear();
  Close();
}

// Pseudo-random bytes for unused space. fillerState_ carries the generator between calls, so
// successive fillers continue one sequence.
void TCommonStream::WriteFiller(qint64 count) {
  std::string piece;
  while (count > 0) {
    const auto length = static_cast<std::size_t>(std::min(count, kFillerPiece));
    piece.resize(length);
    quint16 s = fillerState_;
    // j counts down, so byte i gets length - i added. From state 0 with length 4: 1, rotated 2,
    // XOR 0xA57A gives 0xA578, plus 4 gives 0xA57C, first byte 0x7C.
    for (std::size_t j = length; j >= 1; --j) {
      s = static_cast<quint16>(s + 1);
      s = static_cast<quint16>((s << 1) | (s >> 15));
      s ^= 0xA57A;
      s = static_cast<quint16>(s + j);
      piece[length - j] = static_cast<char>(s & 0xFF);
    }
    fillerState_ = s;
    WriteBuffer(piece.data(), static_cast<qint64>(length));
    count -= static_cast<qint64>(length);
  }
}

// ---------------------------------------------------------------- fields

qint32 TCommonStream::readInt32(qint64 offset) {
  std::array<uchar, 4> bytes{};
  // The stream is left just past the field, where LocateEntry relies on it.
  Seek(offset, Origin::Begin);
  ReadBuffer(bytes.data(), bytes.size());
  return qFromLittleEndian<qint32>(bytes.data());
}

// The stream is left just past the field; AddMember's last call depends on this to stand at the
// member's first byte.
void TCommonStream::writeInt32(qint64 offset, qint32 value) {
  std::array<uchar, 4> bytes{};
  qToLittleEndian<qint32>(value, bytes.data());
  Seek(offset, Origin::Begin);
  WriteBuffer(bytes.data(), bytes.size());
}

}  // namespace chipdex
