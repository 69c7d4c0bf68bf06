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

QFont SystemFont(int pixelSize) {
  return fontOf({QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")}, pixelSize);
}

QFont ArialFont(int pixelSize) {
  return fontOf({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")}, pixelSize);
}

}  // namespace chipdex
