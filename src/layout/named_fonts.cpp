#include "layout/named_fonts.h"

#include <QStringList>

namespace chipdex {

namespace {

// Liberation Sans has the widths of Arial and keeps the texts of the narrow
// table columns compact; DejaVu Sans stands in where it is missing. Both hold
// the Cyrillic letters.
QFont sansFont(int pixelSize) {
  QFont font;
  font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixelSize);
  return font;
}

}  // namespace

QFont SystemFont(int pixelSize) { return sansFont(pixelSize); }

QFont ArialFont(int pixelSize) { return sansFont(pixelSize); }

}  // namespace chipdex
