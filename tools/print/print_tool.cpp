/*
 * Runs chipdex-print. It parses the options and opens the main container with the fixed key, plus
 * an optional overlay with the empty key. It then loads the heading table and the chosen
 * category's table, and turns each chip name into its table row. The printout is composed either
 * straight into a PDF through SavePdf, or into page pictures through ComposeOnPagePicture and
 * SavePagePictures. The page count goes to out, and a count of zero is reported as too many
 * elements.
 */
#include "print_tool.h"

#include "catalogue/catalogue_data.h"
#include "command_line.h"
#include "core/error.h"
#include "core/number_text.h"
#include "core/text_encoding.h"
#include "element/category_table.h"
#include "print/page_files.h"
#include "print/print_job.h"
#include "store/container.h"
#include "tool_main.h"

#include <QFileInfo>

#include <memory>

namespace chipdex {

namespace {

// Tool name and usage text handed to RunTool together with the work to run.
const ToolText kPrint = {
    "chipdex-print",
    "usage: chipdex-print [--data FILE] [--update FILE] [--group] [--landscape] --out FILE CATEGORY CHIP...\n"
    "  Composes the printout of the chips of category CATEGORY (a row of the heading table) as the\n"
    "  print window does with no printer: one chip's drawings, notes and parameters for the first\n"
    "  CHIP, or with --group the parameters of all of them side by side, on the default page\n"
    "  (turned with --landscape). FILE ending in .bmp gets one picture a page (FILE, then the\n"
    "  name less its extension + 1, 2, ... + .bmp); ending in .pdf, one PDF document.\n"
    "  Prints the number of pages.\n"};

// Used when composing yields no pages at all, whether from the PDF path or from a null page job.
const char kTooManyElements[] = "Выбрано слишком много элементов";

// An empty updateFile means no overlay is laid over the main container.
struct Options {
  QString dataFile;
  QString updateFile;
  QString outFile;
  bool group = false;
  bool landscape = false;
  std::vector<std::string> words;  // the category and the chips
};

// Flags may appear anywhere among the operands. The suffix test ignores case, so "Out.PDF" and
// "pages.Bmp" are both accepted, while a name with no suffix is refused.
Options parseOptions(const std::vector<std::string>& args, const QString& defaultData) {
  const CommandLine line =
      SplitCommandLine(args, {.flags = {"--group", "--landscape"}, .valued = {"--data", "--update", "--out"}});
  Options options;
  options.dataFile = defaultData;
  if (const auto data = line.value("--data")) options.dataFile = QString::fromStdString(*data);
  if (const auto update = line.value("--update")) options.updateFile = QString::fromStdString(*update);
  if (const auto out = line.value("--out")) options.outFile = QString::fromStdString(*out);
  options.group = line.has("--group");
  options.landscape = line.has("--landscape");
  options.words = line.operands;
  if (options.outFile.isEmpty()) throw UsageError("--out is required");
  if (options.words.size() < 2) throw UsageError("a category and at least one chip are required");
  const QString suffix = QFileInfo(options.outFile).suffix().toLower();
  if (suffix != QLatin1String("bmp") && suffix != QLatin1String("pdf"))
    throw UsageError("the output file must end in .bmp or .pdf");
  return options;
}

// The catalogue as the program opens it: the main container with its fixed
// key, the overlay laid over it, both finding placeholders beside the data.
class OpenCatalogue {
 public:
  // dataDir_ is set before either container is opened because open copies it into each container's
  // DataDir.
  explicit OpenCatalogue(const Options& options) {
    const QFileInfo data(options.dataFile);
    dataDir_ = data.absolutePath() + QStringLiteral("/");
    main_ = open(data.absoluteFilePath(), dataDatKey());
    if (!options.updateFile.isEmpty()) {
      // The overlay always opens with the empty key. It is owned by overlay_, and main_ only keeps
      // a raw pointer to it.
      overlay_ = open(options.updateFile, "");
      main_->Overlay = overlay_.get();
    }
  }
  // The returned files refer to main_, so they stay usable only while this OpenCatalogue exists.
  CatalogueFiles files() const { return {*main_, dataDir_}; }

 private:
  std::unique_ptr<TCommonStream> open(const QString& fileName, std::string_view key) const {
    std::unique_ptr<TCommonStream> container = TCommonStream::OpenContainer(fileName, key);
    container->FromContainer = true;
    container->DataDir = dataDir_;
    return container;
  }

  QString dataDir_;
  std::unique_ptr<TCommonStream> main_;
  std::unique_ptr<TCommonStream> overlay_;
};

int print(const Options& options, std::ostream& out) {
  const OpenCatalogue opened(options);
  const CatalogueFiles files = opened.files();
  CatalogueData catalogue;
  ElementState element;
  LoadHeadingTable(files, catalogue);
  // The first word is the category number as text, converted to the code page first. It is checked
  // against the number of heading rows, so with 17 rows only 0 to 16 pass.
  element.CurrentCategory = toInteger(utf8ToCp1251(options.words[0]));
  if (element.CurrentCategory < 0 || element.CurrentCategory >= catalogue.headgrid.rowCount())
    throw EListError("List index out of bounds");
  element.TableRowCount = LoadCategoryTable(files, catalogue, element, element.CurrentCategory);

  PrintChoice choice;
  // Without --group the printout is one chip's sheet, and current 0 makes it the first chip named.
  choice.oneChip = !options.group;
  choice.current = 0;
  for (std::size_t i = 1; i < options.words.size(); ++i) {
    const std::string chip = utf8ToCp1251(options.words[i]);
    // Results below 1 are refused, so no chip is ever matched to row 0 of the category table.
    const int row = FindTableRow(element.Stb, chip);
    if (row < 1) throw Error(formatMessageCp1251("Элемента %s нет в таблице категории", chip));
    choice.items.push_back({chip, row});
  }

  PrintState state;
  PrintSources sources{files, catalogue, element, state.Labels};
  int pages = 0;
  // The format is picked by the same case-insensitive suffix test that parseOptions already
  // passed.
  if (QFileInfo(options.outFile).suffix().toLower() == QLatin1String("pdf")) {
    pages = SavePdf(options.outFile, fromCp1251(PrintTitle(catalogue, element.CurrentCategory)),
                    DefaultPdfPage(options.landscape), [&](QPainter& canvas, PrintResolution resolution) {
                      return ComposePrintout(state, sources, choice, canvas, resolution);
                    });
  } else {
    // With --landscape the default page's width and height swap, so for example 2480x3508 becomes
    // 3508x2480.
    QSize page = DefaultPageSize();
    if (options.landscape) page.transpose();
    // A null job leaves pages at 0, which then ends in the too-many-elements error.
    if (std::unique_ptr<TPPages> job = ComposeOnPagePicture(state, sources, choice, page, DefaultPrintFont()))
      pages = static_cast<int>(SavePagePictures(*job, state.PageBitmap, options.outFile).size());
  }
  if (pages == 0) throw Error(kTooManyElements);
  out << pages << '\n';
  return 0;
}

}  // namespace

// Parsing runs inside RunTool, so usage errors are reported the same way as failures while
// printing.
int RunPrint(const std::vector<std::string>& args, const QString& defaultData, std::ostream& out, std::ostream& err) {
  return RunTool(kPrint, args, out, err, [&] { return print(parseOptions(args, defaultData), out); });
}

}  // namespace chipdex
