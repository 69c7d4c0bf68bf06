#pragma once
// The container file: every catalogue file (text, table, picture) is a member of
// one container, found by its lower-cased file name. A second container, the
// overlay, wins member by member. The same class writes new containers.

#include "store/code_stream.h"

#include <QImage>
#include <QString>

#include <memory>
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
  static constexpr qint64 kCopyPiece = 61440;

  // Opens an existing container for reading and loads its directory.
  // "Файл испорчен" when the file is not a sound container.
  static std::unique_ptr<TCommonStream> OpenContainer(const QString& fileName, std::string_view key);
  // Creates (or empties) the file and lays out an empty container.
  static std::unique_ptr<TCommonStream> CreateContainer(const QString& fileName, int capacity,
                                                        std::string_view key);

  // Writing: a directory entry for a new member; the stream then stands at the
  // member's first data byte. "Файл %s уже существует", "Слишком много файлов".
  void AddMember(const QString& name);
  void SetMemberSize(qint32 size);
  void FinishContainer();
  void WriteFiller(qint64 count);

  // Reading. Names follow the name rule: the part after the last "\", "/" or
  // ":", A-Z lower-cased, compared case-insensitively in locale order.
  void LocateMember(const QString& name);
  void LoadStrings(const QString& name, std::vector<std::string>& list);
  void LoadPicture(const QString& name, QImage& picture);
  // The member's bytes (the overlay first, as LoadStrings).
  QByteArray LoadBytes(const QString& name);
  bool HasMember(const QString& name) const;

  // The directory, sorted by name.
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

  std::vector<DirectoryEntry> directory_;
};

// Splits a text as a text file is split into lines: a zero byte ends the text;
// CR LF, a lone CR and a lone LF each end a line.
void SplitLines(std::string_view text, std::vector<std::string>& lines);

}  // namespace chipdex
