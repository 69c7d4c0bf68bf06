/*
 * Makes the monochrome pictures for column headings. parseHeadingTexts maps heading numbers to
 * their texts. headingColumnWidths reads the sixth field of each tabhead line, where a run of
 * digits names a heading and the mark after it gives its column width; "0" is preset to
 * kNameColumnWidth. renderHeading fits a heading's lines into a white canvas slightly narrower
 * than its column. It tries kLayouts in order until one fits, either across or turned a quarter
 * turn, and draws the text below a free top band.
 */
#include "demo/heading_pictures.h"

#include "demo/painting.h"

#include <QFontMetrics>

#include <array>

namespace chipdex::demo {
namespace {

constexpr int kWidthUnit = 48;
constexpr int kDefaultColumnWidth = 64;  // a column whose mark sets no width
constexpr int kTopBand = 12;             // kept free for the joined-heading line
constexpr int kMargin = 2;

// A ',' gives 48, a '.' gives 120 (48 + 48 + 24) and a ';' gives 288. Any other character keeps
// previous.
int markWidth(char mark, int previous) {
  switch (mark) {
    case ',': return kWidthUnit;
    case '.': return kWidthUnit + kWidthUnit + kWidthUnit / 2;
    case ';': return 6 * kWidthUnit;
    default: return previous;
  }
}

// One attempt at laying out a heading: its direction, type size and font width.
struct Layout {
  bool turned;
  int pixelSize;
  FontWidth width;
};

// Tried in order: across in a readable size, then turned, then across in
// small type, then turned in small type.
constexpr std::array<Layout, 13> kLayouts = {{{false, 13, FontWidth::Normal},
                                              {false, 13, FontWidth::Narrow},
                                              {false, 12, FontWidth::Narrow},
                                              {true, 13, FontWidth::Normal},
                                              {true, 13, FontWidth::Narrow},
                                              {true, 12, FontWidth::Narrow},
                                              {true, 11, FontWidth::Narrow},
                                              {false, 11, FontWidth::Narrow},
                                              {false, 10, FontWidth::Narrow},
                                              {true, 10, FontWidth::Narrow},
                                              {true, 9, FontWidth::Narrow},
                                              {true, 8, FontWidth::Narrow},
                                              {true, 7, FontWidth::Narrow}}};

}  // namespace

std::map<std::string, QString> parseHeadingTexts(const SourceText& source) {
  std::map<std::string, QString> texts;
  for (std::size_t i = 0; i < source.lines.size(); ++i) {
    const QString& line = source.lines[i];
    if (line.trimmed().isEmpty()) continue;
    const int lineNumber = static_cast<int>(i) + 1;
    const qsizetype separator = line.indexOf(QLatin1Char('\\'));
    const QString number = line.left(separator).trimmed();
    // The check fails when there is no backslash (-1), when the backslash comes first, or when the
    // trimmed number holds a non-digit. Numbers stay strings, so "07" and "7" are different keys.
    bool digits = !number.isEmpty() && separator > 0;
    for (QChar c : number) digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (!digits) throw SourceError(source.path, lineNumber, "expected \"N\\text\" with N the heading number");
    const QString text = line.mid(separator + 1).trimmed();
    if (text.isEmpty()) throw SourceError(source.path, lineNumber, "heading " + number.toStdString() + " has no text");
    if (!texts.try_emplace(number.toStdString(), text).second)
      throw SourceError(source.path, lineNumber, "heading " + number.toStdString() + " is given twice");
  }
  return texts;
}

std::map<std::string, int> headingColumnWidths(const TextMember& tabhead) {
  std::map<std::string, int> widths{{"0", kNameColumnWidth}};
  auto use = [&widths](std::string number, int width) {
    // A trailing '#' is dropped, so "12#" and "12" share one width, and a number seen again keeps
    // the smaller width.
    if (!number.empty() && number.back() == '#') number.pop_back();
    const auto [at, added] = widths.try_emplace(number, width);
    if (!added) at->second = std::min(at->second, width);
  };
  for (const std::string& line : tabhead.lines) {
    const std::vector<std::string> fields = splitFields(line);
    // Lines with fewer than six fields carry no marks and are skipped.
    if (fields.size() < 6) continue;
    std::string number;
    // Digits and '#' build up a number, and the next character ends it and sets its width. For
    // example, "3,4.5" gives 3 a width of 48 and 4 a width of 120, while the final 5 has no mark
    // after it and is never stored.
    for (char c : fields[5]) {
      if ((c >= '0' && c <= '9') || c == '#') {
        number += c;
        continue;
      }
      use(number, markWidth(c, kDefaultColumnWidth));
      number.clear();
    }
  }
  return widths;
}

HeadingPicture renderHeading(const QString& text, int columnWidth) {
  // For example, a column of 48 gives a canvas 45 wide and, after the 2-pixel margins, a text area
  // 41 wide.
  const int width = std::max(columnWidth - 3, 8);
  const QStringList lines = textLines(text);
  const QSize across(width - 2 * kMargin, kHeadingHeight - kTopBand - kMargin);
  const QSize turnedArea(across.height(), across.width());

  // If no layout fits, these defaults (turned, not fitting) stay, and font keeps the last layout
  // tried.
  HeadingPicture picture{whiteCanvas(width, kHeadingHeight), true, false};
  QFont font;
  for (const Layout& layout : kLayouts) {
    font = pictureFont(layout.pixelSize, PictureKind::Mono, false, false, layout.width);
    const QSize size = textBlockSize(font, lines);
    const QSize area = layout.turned ? turnedArea : across;
    // The first layout whose measured block fits in both directions wins.
    if (size.width() <= area.width() && size.height() <= area.height()) {
      picture.turned = layout.turned;
      picture.fits = true;
      break;
    }
  }
  // Text that overflows even the smallest type is clipped, turned.

  QPainter painter(&picture.image);
  preparePainter(painter, PictureKind::Mono);
  painter.setPen(Qt::black);
  painter.setFont(font);
  const QRect area(kMargin, kTopBand, across.width(), across.height());
  if (picture.turned) {
    // Turned text reads from bottom to top: the origin moves to the area's bottom-left, and after
    // the -90 rotation x runs upward. The box is therefore area.height() long and area.width()
    // high.
    painter.translate(area.left(), area.bottom() + 1);
    painter.rotate(-90);
    drawTextBlock(painter, QRectF(0, 0, area.height(), area.width()), lines, Qt::AlignCenter);
  } else {
    drawTextBlock(painter, area, lines, Qt::AlignCenter);
  }
  return picture;
}

}  // namespace chipdex::demo
