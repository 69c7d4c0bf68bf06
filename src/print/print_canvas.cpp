#include "print/print_canvas.h"

#include "core/text_encoding.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>

#include <algorithm>
#include <cmath>

namespace chipdex {

namespace {

// Text is laid out at one design resolution, whatever the canvas: glyph
// outlines are sized in whole pixels there (so a 10-point em is 100 pixels)
// and their advances are the same share of an inch on every canvas, which
// scales the layout to its own resolution. Measured at each canvas's own
// resolution, a 96-dpi preview would lay text out narrower than a 600-dpi
// printout and break its pages elsewhere.
constexpr double kDesignDpi = 720;

const QPaintDevice& designDevice() {
  static const QImage device = [] {
    QImage image(1, 1, QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(kDesignDpi / 0.0254));
    image.setDotsPerMeterY(qRound(kDesignDpi / 0.0254));
    return image;
  }();
  return device;
}

int deviceDpi(const QPainter& canvas) {
  const QPaintDevice* device = canvas.device();
  return device && device->logicalDpiY() > 0 ? device->logicalDpiY() : 96;
}

// The font in points: a size in pixels is one in the canvas's pixels.
QFont inPoints(QFont font, int dpi) {
  if (font.pixelSize() > 0) font.setPointSizeF(font.pixelSize() * 72.0 / dpi);
  return font;
}

// The canvas font measured at the design resolution, in the canvas's pixels.
class TextMetrics {
 public:
  explicit TextMetrics(const QPainter& canvas)
      : design_(inPoints(canvas.font(), deviceDpi(canvas)), &designDevice()),
        scale_(deviceDpi(canvas) / kDesignDpi) {}
  double width(const QString& text) const { return design_.horizontalAdvance(text) * scale_; }
  double height() const { return design_.height() * scale_; }
  double ascent() const { return design_.ascent() * scale_; }
  double scale() const { return scale_; }

 private:
  QFontMetricsF design_;
  double scale_;
};

// The lines of a text as its line breaks give them: CR LF, a lone CR and a
// lone LF each end a line.
QStringList paragraphs(std::string_view text) {
  QString result = fromCp1251(text);
  result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return result.split(QLatin1Char('\n'));
}

// Word wrapping of one line break's text: words are broken at blanks only
// (the blanks at a break go), a word too wide for a line of its own is broken
// between characters.
class LineBreaker {
 public:
  LineBreaker(const TextMetrics& metrics, int width, QStringList& lines)
      : metrics_(metrics), width_(std::max(width, 1)), lines_(lines) {}

  void Wrap(const QString& paragraph) {
    qsizetype i = 0;
    const qsizetype n = paragraph.size();
    while (i < n) {
      const qsizetype blankStart = i;
      while (i < n && paragraph[i] == QLatin1Char(' ')) ++i;
      const qsizetype wordStart = i;
      while (i < n && paragraph[i] != QLatin1Char(' ')) ++i;
      if (wordStart == i) break;  // blanks at the end of the line
      add(paragraph.mid(blankStart, wordStart - blankStart), paragraph.mid(wordStart, i - wordStart));
    }
    lines_ << line_;
    line_.clear();
  }

 private:
  bool fits(const QString& text) const { return metrics_.width(text) <= width_; }

  void add(const QString& blanks, const QString& word) {
    if (fits(line_ + blanks + word)) {
      line_ += blanks + word;
      return;
    }
    if (!line_.trimmed().isEmpty()) lines_ << line_;
    line_.clear();
    if (fits(word)) {
      line_ = word;
      return;
    }
    breakWord(word);
  }

  void breakWord(const QString& word) {
    QString piece;
    for (const QChar c : word) {
      if (!piece.isEmpty() && !fits(piece + c)) {
        lines_ << piece;
        piece.clear();
      }
      piece += c;
    }
    line_ = piece;
  }

  const TextMetrics& metrics_;
  const int width_;
  QStringList& lines_;
  QString line_;
};

}  // namespace

void SetFontSize(QPainter& canvas, int points) {
  QFont font = canvas.font();
  const double size = std::abs(points);
  font.setPointSizeF(size);
  if (points < 0) {
    // Qt sizes a font by its em, the character height; a cell height is
    // reached from the cell that em gives.
    const QFontMetricsF metrics(font, &designDevice());
    const double cell = metrics.ascent() + metrics.descent();
    const double cellPixels = size * kDesignDpi / 72;
    if (cell > 0) font.setPointSizeF(size * cellPixels / cell);
  }
  canvas.setFont(font);
}

int TextWidth(const QPainter& canvas, std::string_view text) {
  QString line = fromCp1251(text);
  line.replace(QLatin1Char('\r'), QLatin1Char(' '));
  line.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return static_cast<int>(std::ceil(TextMetrics(canvas).width(line)));
}

QStringList WrapText(const QPainter& canvas, int width, std::string_view text) {
  const TextMetrics metrics(canvas);
  QStringList lines;
  LineBreaker breaker(metrics, width, lines);
  for (const QString& paragraph : paragraphs(text)) breaker.Wrap(paragraph);
  return lines;
}

namespace {

int linesHeight(const QPainter& canvas, qsizetype lines) {
  return static_cast<int>(std::ceil(static_cast<double>(std::max<qsizetype>(lines, 1)) * TextMetrics(canvas).height()));
}

}  // namespace

int WrappedTextHeight(const QPainter& canvas, int width, std::string_view text) {
  return linesHeight(canvas, text.empty() ? 1 : WrapText(canvas, width, text).size());
}

int LineTextHeight(const QPainter& canvas) { return linesHeight(canvas, 1); }

void DrawText(QPainter& canvas, const QRect& rect, std::string_view text, bool centered, TextFlow flow) {
  const TextMetrics metrics(canvas);
  const QStringList lines = WrapText(canvas, rect.width(), text);
  const double lineHeight = metrics.height();
  double top = rect.top();
  if (flow == TextFlow::SingleLineCentered && lines.size() == 1) top += (rect.height() - lineHeight) / 2;
  // The lines are drawn at the design resolution, scaled to the canvas: the
  // same font at the same size as they were measured with.
  const double k = metrics.scale();
  canvas.save();
  QFont design = inPoints(canvas.font(), deviceDpi(canvas));
  design.setPointSizeF(design.pointSizeF() / k);
  canvas.setFont(design);
  canvas.scale(k, k);
  for (const QString& line : lines) {
    const double left = centered ? rect.left() + (rect.width() - metrics.width(line)) / 2 : rect.left();
    canvas.drawText(QPointF(left / k, (top + metrics.ascent()) / k), line);
    top += lineHeight;
  }
  canvas.restore();
}

}  // namespace chipdex
