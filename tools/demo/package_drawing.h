#pragma once
// Package drawings P<name>.bmp from the lines of packages.txt: the outline
// seen from above with the pin 1 mark and pin numbers, a side view, and the
// main dimensions in millimetres.

#include "demo/source_text.h"

#include <QImage>
#include <QString>

#include <vector>

namespace chipdex::demo {

enum class PackageFamily { Dip, Sip, Zip, So, Qfp, Plcc, To220, To92, To126, To3, Sot23, Multiwatt };

struct PackageOutline {
  QString name;
  PackageFamily family = PackageFamily::Dip;
  int pins = 0;
  double length = 0;  // body length along the rows of pins, mm
  double width = 0;   // body width across them (thickness for in-line packages)
  double pitch = 0;
  double span = 0;    // row spacing, tip-to-tip span, or lead length (see data/README.md)
  double height = 0;
  QString caption;
};

// packages.txt: "name\family\pins\L\W\e\S\H\caption"; "-" or an empty size
// takes the family's usual value.
std::vector<PackageOutline> parsePackages(const SourceText& source);

QImage renderPackage(const PackageOutline& package);

}  // namespace chipdex::demo
