#include "print_tool.h"

#include "catalogue/catalogue_data.h"
#include "core/error.h"
#include "core/number_text.h"
#include "core/text_encoding.h"
#include "element/category_table.h"
#include "print/page_files.h"
#include "print/print_job.h"
#include "store/container.h"

#include <QFileInfo>

#include <memory>

namespace chipdex {

namespace {

const char kUsage[] =
    "usage: chipdex-print [--data FILE] [--update FILE] [--group] [--landscape] --out FILE CATEGORY CHIP...\n"
    "  Composes the printout of the chips of category CATEGORY (a row of the heading table) as the\n"
    "  print window does with no printer: one chip's drawings, notes and parameters for the first\n"
    "  CHIP, or with --group the parameters of all of them side by side, on the default page\n"
    "  (turned with --landscape). FILE ending in .bmp gets one picture a page (FILE, then the\n"
    "  name less its extension + 1, 2, ... + .bmp); ending in .pdf, one PDF document.\n"
    "  Prints the number of pages.\n";

const char kTooManyElements[] = "Выбрано слишком много элементов";

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Options {
  QString dataFile;
  QString updateFile;
  QString outFile;
  bool group = false;
  bool landscape = false;
  std::vector<std::string> words;  // the category and the chips
};

Options parseOptions(const std::vector<std::string>& args, const QString& defaultData) {
  Options options;
  options.dataFile = defaultData;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--group") {
      options.group = true;
    } else if (arg == "--landscape") {
      options.landscape = true;
    } else if (arg == "--data" || arg == "--update" || arg == "--out") {
      if (i + 1 == args.size()) throw UsageError(arg + " needs a value");
      const QString value = QString::fromStdString(args[++i]);
      (arg == "--data" ? options.dataFile : arg == "--update" ? options.updateFile : options.outFile) = value;
    } else {
      options.words.push_back(arg);
    }
  }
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
  explicit OpenCatalogue(const Options& options) {
    const QFileInfo data(options.dataFile);
    dataDir_ = data.absolutePath() + QStringLiteral("/");
    main_ = open(data.absoluteFilePath(), dataDatKey());
    if (!options.updateFile.isEmpty()) {
      overlay_ = open(options.updateFile, "");
      main_->Overlay = overlay_.get();
    }
  }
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
  element.CurrentCategory = toInteger(utf8ToCp1251(options.words[0]));
  if (element.CurrentCategory < 0 || element.CurrentCategory >= catalogue.headgrid.rowCount())
    throw EListError("List index out of bounds");
  element.TableRowCount = LoadCategoryTable(files, catalogue, element, element.CurrentCategory);

  PrintChoice choice;
  choice.oneChip = !options.group;
  choice.current = 0;
  for (std::size_t i = 1; i < options.words.size(); ++i) {
    const std::string chip = utf8ToCp1251(options.words[i]);
    const int row = FindTableRow(element.Stb, chip);
    if (row < 1) throw Error(formatMessageCp1251("Элемента %s нет в таблице категории", chip));
    choice.items.push_back({chip, row});
  }

  PrintState state;
  PrintSources sources{files, catalogue, element, state.Labels};
  int pages = 0;
  if (QFileInfo(options.outFile).suffix().toLower() == QLatin1String("pdf")) {
    pages = SavePdf(options.outFile, fromCp1251(PrintTitle(catalogue, element.CurrentCategory)),
                    DefaultPdfPage(options.landscape), [&](QPainter& canvas, PrintResolution resolution) {
                      return ComposePrintout(state, sources, choice, canvas, resolution);
                    });
  } else {
    QSize page = DefaultPageSize();
    if (options.landscape) page.transpose();
    if (std::unique_ptr<TPPages> job = ComposeOnPagePicture(state, sources, choice, page, DefaultPrintFont()))
      pages = static_cast<int>(SavePagePictures(*job, state.PageBitmap, options.outFile).size());
  }
  if (pages == 0) throw Error(kTooManyElements);
  out << pages << '\n';
  return 0;
}

}  // namespace

int RunPrint(const std::vector<std::string>& args, const QString& defaultData, std::ostream& out, std::ostream& err) {
  try {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
      out << kUsage;
      return 0;
    }
    return print(parseOptions(args, defaultData), out);
  } catch (const UsageError& e) {
    err << "chipdex-print: " << e.what() << '\n' << kUsage;
  } catch (const std::bad_alloc&) {
    err << "Out of memory\n";
  } catch (const std::exception& e) {
    err << e.what() << '\n';
  }
  return 1;
}

}  // namespace chipdex
