#pragma once
// The container file: every catalogue file (text, table, picture) is a member of
// one container, found by its lower-cased file name. A second container, the
// overlay, wins member by member. The same class writes new containers.

#include "store/code_stream.h"
#include "store/text_lines.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace chipdex {

// The fixed key of the main container "data.dat" (code page 1251).
std::string dataDatKey();

class TCommonStream : public TCodeStream {
 public:
  struct DirectoryEntry {
    std::string name;  // code page 1251, as stored (at most 29 characters)
    qint32 offset;     // absolute offset of the member's record
  };

  static constexpr int kNameLength = 29;
  static constexpr int kSlotSize = 34;
  static constexpr int kMaxCapacity = 65535;
  static constexpr qint64 kCopyPiece = 61440;
  static constexpr qint64 kFillerPiece = 100000;

  // Opens an existing container for reading and loads its directory.
  // EInvalidFileFormat "Файл испорчен" when the file is not a sound container:
  // every size, count and offset of the header and the directory is checked
  // against the file before it is used.
  static std::unique_ptr<TCommonStream> OpenContainer(const QString& fileName, std::string_view key);
  // Creates (or empties) the file and lays out an empty container with room
  // for capacity (0 to 65535) members; otherwise "Слишком много файлов".
  static std::unique_ptr<TCommonStream> CreateContainer(const QString& fileName, int capacity,
                                                        std::string_view key);
  // The same over an already open device (a memory buffer for the fuzz target,
  // a device that fails after N bytes for the tests).
  static std::unique_ptr<TCommonStream> OpenContainer(std::unique_ptr<QIODevice> device,
                                                      std::string_view key);
  static std::unique_ptr<TCommonStream> CreateContainer(std::unique_ptr<QIODevice> device,
                                                        int capacity, std::string_view key);

  // Writing: a directory entry for a new member, stored under the name as
  // given (cut to 29 characters); the stream then stands at the member's first
  // data byte. "Файл %s уже существует", "Слишком много файлов"; nothing is
  // written when one of them fails.
  void AddMember(const QString& name);
  void SetMemberSize(qint32 size);
  // Stamps the total size and closes the file.
  void FinishContainer();
  void WriteFiller(qint64 count);

  // Reading. Names follow the name rule: the part after the last "\", "/" or
  // ":", A-Z lower-cased, compared case-insensitively in locale order.
  // LocateMember fails with "Файл %s не существует" for a missing name and with
  // "Файл испорчен" when the member's size runs past the end of the file.
  void LocateMember(const QString& name);
  // The same for one entry of Directory().
  void LocateEntry(const DirectoryEntry& entry);
  // The bytes of the member of one entry of Directory().
  QByteArray EntryBytes(const DirectoryEntry& entry);
  void LoadStrings(const QString& name, std::vector<std::string>& list);
  void LoadPicture(const QString& name, QImage& picture);
  // The member's bytes (the overlay first, the disk file when FromContainer is
  // false), as LoadStrings reads them.
  QByteArray LoadBytes(const QString& name);
  // Where a reader puts bytes: room(size) returns memory for `size` bytes.
  using Room = std::function<char*(qint64 size)>;
  // Told, after each piece a reader puts in its room, how many bytes are in.
  using Arrived = std::function<void(qint64 bytesIn)>;
  // The same, read straight into the memory `room` gives (a table loader keeps
  // them without a copy).
  // `arrived` lets the caller work on each piece while it is still in cache.
  void LoadBytes(const QString& name, const Room& room, const Arrived& arrived = {});
  // Whether this container's own directory holds the name (the overlay aside).
  bool HasMember(const QString& name) const;

  // The directory of a container open for reading, sorted by name.
  const std::vector<DirectoryEntry>& Directory() const { return directory_; }

  // The member name (code page 1251) a file name looks up.
  static std::string MemberName(const QString& fileName);

  qint32 MemberSize = 0;
  qint32 MemberStart = 0;
  bool FromContainer = false;
  TCommonStream* Overlay = nullptr;  // not owned
  bool UseDotPlaceholder = false;
  // The program's own directory with a trailing "/": where the placeholder
  // pictures "pd.bmp" and "onepoint.bmp" are looked for.
  QString DataDir;

 private:
  using TCodeStream::TCodeStream;

  static void checkCapacity(int capacity);
  void loadDirectory();
  void layOut(int capacity);
  std::vector<DirectoryEntry>::const_iterator find(std::string_view memberName) const;
  // The bytes of the member (container mode) or of the disk file, this
  // container alone.
  void loadOwnBytes(const QString& name, const Room& room, const Arrived& arrived);
  QByteArray loadOwnBytes(const QString& name);
  // The bytes of the member last located.
  void copyMember(const Room& room, const Arrived& arrived = {});
  void loadPicture(const QString& name, QImage& picture, bool mayFallBack);
  qint32 readInt32(qint64 offset);
  void writeInt32(qint64 offset, qint32 value);

  struct NameLess {
    bool operator()(const std::string& a, const std::string& b) const;
  };

  std::vector<DirectoryEntry> directory_;
  // The names added so far by the writer.
  std::set<std::string, NameLess> addedNames_;
  quint16 fillerState_ = 0;
};

// A BMP picture from memory. EInvalidFileFormat "Неверный формат файла" when
// the bytes are not a picture Qt can read, or when it would be unreasonably
// large (its header alone decides how much memory decoding takes).
QImage DecodePicture(const QByteArray& bytes);

}  // namespace chipdex
