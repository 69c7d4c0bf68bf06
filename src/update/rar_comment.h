#pragma once
// The archive comment of a RAR archive, which libarchive doesn't return: the
// old comment block inside the main header (RAR 1.5 to 2.x), the "CMT"
// service block (RAR 3 and 4) and the "CMT" service header of RAR 5, whose
// UTF-8 text comes back in code page 1251. Comment data that the archiver compressed is
// unpacked by libarchive, handed to it as the only file of a small archive.

#include <QIODevice>

#include <string>

namespace chipdex {

struct ArchiveComment {
  enum class State {
    Absent,      // the archive has no comment
    Read,        // text holds the whole comment
    TooLong,     // longer than the limit; not read
    Unreadable,  // damaged, encrypted, or packed in a way libarchive can't unpack
  };
  State state = State::Absent;
  std::string text;  // the comment's bytes (code page 1251 for a package)
};

// Reads the comment of the archive on the device (positioned anywhere;
// the archive starts at offset 0). Comments longer than maxLength bytes of
// code page 1251 are not read (a RAR 5 comment's UTF-8 is counted after its
// conversion). Never trusts a size from the file: every block is checked
// against the device's size; nothing is allocated beyond a few times
// maxLength and the size of one header.
ArchiveComment ReadArchiveComment(QIODevice& archive, qint64 maxLength);

}  // namespace chipdex
