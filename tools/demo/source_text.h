#pragma once
// The sources of the demo catalogue are UTF-8 text files. This module reads
// them as lines, converts them to the catalogue's code page 1251, and reports
// a broken source with its file and line.

#include "core/error.h"

#include <QByteArrayView>
#include <QString>

#include <string>
#include <string_view>
#include <vector>

namespace chipdex::demo {

// A fault in a source file; the message reads "file:line: what is wrong"
// (line 0 when the fault concerns the whole file).
class SourceError : public Error {
 public:
  SourceError(const QString& file, int line, const std::string& what);
};

struct SourceText {
  QString path;                // as shown in messages
  std::vector<QString> lines;  // without line ends; line i is line i + 1 of the file
};

// The lines of a UTF-8 text: a byte order mark is dropped, LF or CR LF end a
// line, and a final line end gives no extra empty line. Invalid UTF-8 is a
// SourceError naming the line.
SourceText sourceFromUtf8(const QString& path, QByteArrayView bytes);
SourceText readSource(const QString& path);

// The lines in code page 1251. A character code page 1251 lacks is a
// SourceError naming its line and column.
std::vector<std::string> toCp1251Lines(const SourceText& source);

// Lines joined into the bytes of a catalogue text member (CR LF after each line).
std::string joinLines(const std::vector<std::string>& lines);

// Fields of a table line split at every "\".
std::vector<std::string> splitFields(const std::string& line);
// The same as views into the line, in a list the caller keeps from line to line.
void splitFieldViews(std::string_view line, std::vector<std::string_view>& fields);
std::vector<QString> splitFields(const QString& line);

}  // namespace chipdex::demo
