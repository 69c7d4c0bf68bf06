#pragma once
// Turns the sources of a catalogue into its members: the texts in code page
// 1251, the derived element index, and every picture rendered as BMP; plus
// the files the program reads from disk beside the container (icon, videos).
// Both the demo catalogue and the synthetic catalogues are assembled here.

#include "demo/catalogue_texts.h"
#include "demo/container_packer.h"
#include "demo/source_text.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace chipdex::demo {

struct NamedSource {
  std::string name;  // the member (or disk file) the source makes, without extension
  SourceText source;
};

struct CatalogueSources {
  CatalogueTexts texts;  // every text member but element.txt
  std::optional<SourceText> headings;
  std::optional<SourceText> packages;
  std::vector<NamedSource> diagrams;
  std::vector<NamedSource> drawings;
  std::vector<NamedSource> videos;
};

struct DiskFile {
  QString name;
  QByteArray bytes;
};

struct AssembledCatalogue {
  MemberSet members;
  std::vector<DiskFile> diskFiles;
  std::vector<std::pair<std::string, int>> counts;  // what the catalogue holds
  std::vector<std::string> warnings;                 // references to things that aren't there
};

AssembledCatalogue assembleCatalogue(const CatalogueSources& sources);

// The sources in a data directory laid out as data/README.md describes.
CatalogueSources readCatalogueSources(const QString& dataDirectory);

}  // namespace chipdex::demo
