/*
 * Parses one statement line from left to right. The constructor trims the line and takes its first
 * word as the keyword. Each reader then consumes from rest_ and leaves it trimmed for the next, so
 * callers read the arguments in order and finish with expectEnd. Every fault goes through fail,
 * which throws SourceError with the keyword in front of the message.
 */
#include "demo/statement.h"

namespace chipdex::demo {

Statement::Statement(const SourceText& source, std::size_t lineIndex)
    : path_(source.path), line_(static_cast<int>(lineIndex) + 1), rest_(source.lines[lineIndex].trimmed()) {
  // A blank line fails here with an empty keyword, so callers pass only lines for which
  // holdsStatement is true.
  keyword_ = word("a keyword");
}

bool Statement::holdsStatement(const QString& line) {
  const QString trimmedLine = line.trimmed();
  return !trimmedLine.isEmpty() && !trimmedLine.startsWith(QLatin1Char('#'));
}

QString Statement::word(const char* what) {
  if (rest_.isEmpty()) fail(std::string("expected ") + what);
  qsizetype end = 0;
  while (end < rest_.size() && !rest_[end].isSpace()) ++end;
  QString result = rest_.left(end);
  // Trimming the remainder makes the next read start at a non-blank character, whatever blanks
  // separated the arguments.
  rest_ = rest_.mid(end).trimmed();
  return result;
}

double Statement::number(const char* what) {
  const QString text = word(what);
  bool ok = false;
  // A comma is taken as the decimal point, so "2,54" reads as 2.54.
  const double value = QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
  if (!ok) fail(std::string("expected ") + what + ", not \"" + text.toStdString() + "\"");
  return value;
}

int Statement::integer(const char* what) {
  const QString text = word(what);
  bool ok = false;
  // toInt accepts only whole numbers, so "3.5" and "3,5" both fail.
  const int value = text.toInt(&ok);
  if (!ok) fail(std::string("expected ") + what + " (a whole number), not \"" + text.toStdString() + "\"");
  return value;
}

QColor Statement::colour(const char* what) {
  const QString text = word(what);
  // "-" gives a default QColor, which is invalid and stands for "none".
  if (text == QLatin1String("-")) return {};
  const QColor colour = QColor::fromString(text);
  if (!colour.isValid()) fail(std::string("\"") + text.toStdString() + "\" is not a colour (" + what + ")");
  return colour;
}

QString Statement::rest() {
  QString result = rest_;
  rest_.clear();
  return result;
}

QString Statement::text(const char* what) {
  // Unlike rest(), text() fails when nothing is left.
  if (rest_.isEmpty()) fail(std::string("expected ") + what);
  return rest();
}

void Statement::expectEnd() {
  if (!rest_.isEmpty()) fail("unexpected \"" + rest_.toStdString() + "\" at the end of the line");
}

void Statement::fail(const std::string& what) const {
  // A message reads, for example, "rect": expected a colour, after the file and line.
  throw SourceError(path_, line_, "\"" + keyword_.toStdString() + "\": " + what);
}

}  // namespace chipdex::demo
