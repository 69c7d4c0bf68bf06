#include "shell/named_fonts.h"

#include <QStringList>

namespace chipdex {

namespace {

QFont fontOf(const QStringList& families, int pixelSize) {
  QFont font;
  font.setFamilies(families);
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixelSize);
  return font;
}

}  // namespace

// Liberation Sans keeps the texts of the narrow table columns compact;
// DejaVu Sans stands in where it is missing.
QFont SystemFont(int pixelSize) {
  return fontOf({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")}, pixelSize);
}

QFont ArialFont(int pixelSize) {
  return fontOf({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")}, pixelSize);
}

}  // namespace chipdex
