#pragma once
// The heading pictures hf<N>.bmp of the category tables: the parameter name
// and unit as a printed reference shows them, 140 pixels high and as wide as
// the narrowest column that uses the number; a text too wide for its column
// is turned by 90 degrees.

#include "demo/catalogue_texts.h"
#include "demo/source_text.h"

#include <QImage>

#include <map>
#include <string>

namespace chipdex::demo {

constexpr int kHeadingHeight = 140;
constexpr int kNameColumnWidth = 120;  // column 0, picture hf0.bmp

// headings.txt: "N\text" per line, N the heading number, "|" a line break.
std::map<std::string, QString> parseHeadingTexts(const SourceText& source);

// Heading number -> the narrowest column width (pixels, at the normal font
// scale) with which any heading layout of tabhead.txt uses it;
// "0" -> the width of column 0.
std::map<std::string, int> headingColumnWidths(const TextMember& tabhead);

struct HeadingPicture {
  QImage image;
  bool turned = false;  // the text runs from bottom to top
  bool fits = true;     // false: even the smallest font overflows the column
};
HeadingPicture renderHeading(const QString& text, int columnWidth);

}  // namespace chipdex::demo
