#pragma once
// One statement of a picture description: a keyword, blank-separated
// arguments, and a text that runs to the end of the line. Faults name the
// source file and line.

#include "demo/source_text.h"

#include <QColor>
#include <QString>

namespace chipdex::demo {

class Statement {
 public:
  Statement(const SourceText& source, std::size_t lineIndex);

  // Blank lines and lines beginning with "#" hold no statement.
  static bool holdsStatement(const QString& line);

  const QString& keyword() const { return keyword_; }
  int line() const { return line_; }
  bool atEnd() const { return rest_.isEmpty(); }

  QString word(const char* what);
  double number(const char* what);
  int integer(const char* what);
  QColor colour(const char* what);  // "#rrggbb", a colour name, or "-" for none (invalid QColor)
  QString rest();                   // the rest of the line, trimmed; may be empty
  QString text(const char* what);   // the rest of the line, not empty
  void expectEnd();

  [[noreturn]] void fail(const std::string& what) const;

 private:
  QString path_;
  int line_;
  QString keyword_;
  QString rest_;
};

}  // namespace chipdex::demo
