/*
 * Reads and converts the demo source texts. readSource loads a file and sourceFromUtf8 cuts it
 * into decoded lines; toCp1251Lines turns those into catalogue bytes, and joinLines joins them
 * with CR LF. The splitFields functions cut a table line at each backslash. Every fault throws
 * SourceError, whose message carries the file and, for faults in a line, its one-based number.
 */
#include "demo/source_text.h"

#include "core/text_encoding.h"

#include <QFile>
#include <QStringDecoder>

namespace chipdex::demo {

SourceError::SourceError(const QString& file, int line, const std::string& what)
    : Error(file.toStdString() + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " + what) {}

SourceText sourceFromUtf8(const QString& path, QByteArrayView bytes) {
  if (bytes.startsWith("\xEF\xBB\xBF")) bytes = bytes.sliced(3);
  SourceText source{path, {}};
  qsizetype start = 0;
  // The loop ends once start passes the last byte, so empty input gives no lines and a final line
  // end adds none.
  while (start < bytes.size()) {
    qsizetype end = bytes.indexOf('\n', start);
    if (end < 0) end = bytes.size();
    QByteArrayView line = bytes.sliced(start, end - start);
    if (line.endsWith('\r')) line.chop(1);
    // A fresh stateless decoder for each line keeps a broken sequence from carrying into the next
    // line, so the error is reported on the line that holds it.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(line);
    if (decoder.hasError())
      throw SourceError(path, static_cast<int>(source.lines.size()) + 1, "the text is not valid UTF-8");
    source.lines.push_back(std::move(text));
    start = end + 1;
  }
  return source;
}

SourceText readSource(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) throw SourceError(path, 0, "can't be read: " + file.errorString().toStdString());
  return sourceFromUtf8(path, file.readAll());
}

std::vector<std::string> toCp1251Lines(const SourceText& source) {
  std::vector<std::string> lines;
  lines.reserve(source.lines.size());
  for (std::size_t i = 0; i < source.lines.size(); ++i) {
    const QString& line = source.lines[i];
    std::string converted = toCp1251(line);
    for (qsizetype column = 0; column < line.size(); ++column) {
      // A "?" in the output where the source has no "?" marks a character the conversion could not
      // map; the column in the message is one-based.
      if (converted[static_cast<std::size_t>(column)] == '?' && line[column] != QLatin1Char('?')) {
        // For a surrogate, both code units are taken so the message shows the whole character and
        // its code point.
        const QString character = line[column].isSurrogate() ? line.mid(column, 2) : QString(line[column]);
        throw SourceError(source.path, static_cast<int>(i) + 1,
                          "column " + std::to_string(column + 1) + ": the character \"" + character.toStdString() +
                              "\" (U+" + QString::number(character.toUcs4().value(0), 16).toUpper().toStdString() +
                              ") has no code page 1251 form");
      }
    }
    lines.push_back(std::move(converted));
  }
  return lines;
}

std::string joinLines(const std::vector<std::string>& lines) {
  std::size_t size = 0;
  // Each line needs 2 more bytes for its CR LF.
  for (const auto& line : lines) size += line.size() + 2;
  std::string text;
  text.reserve(size);
  for (const auto& line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

void splitFieldViews(std::string_view line, std::vector<std::string_view>& fields) {
  fields.clear();
  for (;;) {
    // find returns npos on the last field, and substr(0, npos) takes the rest. So there is always
    // at least one field: "a\b" gives "a" and "b", "a\" gives "a" and "", and "" gives one empty
    // field.
    const std::size_t end = line.find('\\');
    fields.push_back(line.substr(0, end));
    if (end == std::string_view::npos) return;
    line.remove_prefix(end + 1);
  }
}

std::vector<std::string> splitFields(const std::string& line) {
  std::vector<std::string_view> views;
  splitFieldViews(line, views);
  return {views.begin(), views.end()};
}

std::vector<QString> splitFields(const QString& line) {
  std::vector<QString> fields;
  // QString::split keeps empty parts, so this matches the std::string version field for field.
  for (const QString& field : line.split(QLatin1Char('\\'))) fields.push_back(field);
  return fields;
}

}  // namespace chipdex::demo
