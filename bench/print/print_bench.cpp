// Printing on the bundled demo catalogue (data.dat beside the benchmark, or
// CHIPDEX_BENCH_DATA=path/data.dat), category 1: a one-chip printout of a chip
// with all three pictures and notes, and a group printout of the widest table
// that fits the default page, each composed and drawn
//  - at 96 dpi on the page picture (preview and picture files), and
//  - at 600 dpi on a PDF writer (what a printer is sent),
// beside a baseline in the same run: the same pictures loaded and the same
// texts drawn on a blank page of that target without any layout. A preview
// page change (drawing the page, its two-colour copy and its reduction) beside
// copying the page picture.

#include "catalogue/catalogue_data.h"
#include "catalogue/picture_names.h"
#include "element/category_table.h"
#include "layout/reduce_colors.h"
#include "print/grid_printing.h"
#include "print/page_files.h"
#include "print/page_preview.h"
#include "print/print_job.h"
#include "store/container.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPdfWriter>

#include <memory>

namespace chipdex {
namespace {

constexpr int kCategory = 1;

struct Catalogue {
  Catalogue() {
    QString data = qEnvironmentVariable("CHIPDEX_BENCH_DATA");
    if (data.isEmpty()) data = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data.dat"));
    const QFileInfo file(data);
    dataDir = file.absolutePath() + QStringLiteral("/");
    container = TCommonStream::OpenContainer(file.absoluteFilePath(), dataDatKey());
    container->FromContainer = true;
    container->DataDir = dataDir;
    LoadHeadingTable(files(), catalogue);
    element.CurrentCategory = kCategory;
    element.TableRowCount = LoadCategoryTable(files(), catalogue, element, kCategory);
    one = oneChip();
    group = widestGroup();
  }

  CatalogueFiles files() const { return {*container, dataDir}; }
  PrintSources sources() { return {files(), catalogue, element, state.Labels}; }

  // The first chip with a package drawing, a block diagram, a connection
  // diagram and notes.
  PrintChoice oneChip() const {
    const StringGrid& table = element.Stb;
    for (int row = 1; row < table.rowCount(); ++row) {
      const PictureNames names = SplitPictureNames(table.textAt(table.colCount() - 2, row));
      if (!names.package.empty() && !names.diagram.empty() && !names.scheme.empty() &&
          !std::string_view(table.textAt(table.colCount() - 1, row)).empty())
        return {{{std::string(table.textAt(0, row)), row}}, 0, true};
    }
    return {{{std::string(table.textAt(0, 1)), 1}}, 0, true};
  }

  // As many chips as the default page takes side by side.
  PrintChoice widestGroup() {
    PrintChoice choice{{}, 0, false};
    for (int row = 1; row < element.Stb.rowCount(); ++row) {
      choice.items.push_back({std::string(element.Stb.textAt(0, row)), row});
      if (!compose(choice)) {
        choice.items.pop_back();
        break;
      }
    }
    return choice;
  }

  std::unique_ptr<TPPages> compose(const PrintChoice& choice) {
    PrintSources from = sources();
    return ComposeOnPagePicture(state, from, choice, DefaultPageSize(), DefaultPrintFont());
  }

  QString dataDir;
  std::unique_ptr<TCommonStream> container;
  CatalogueData catalogue;
  ElementState element;
  PrintState state;
  PrintChoice one;
  PrintChoice group;
};

Catalogue& catalogue() {
  static Catalogue shared;
  return shared;
}

// The pictures and texts a printout holds, gathered once from a composed job.
struct Contents {
  QStringList pictures;
  std::vector<std::string> texts;
};

Contents contentsOf(const PrintChoice& choice) {
  Contents contents;
  const std::unique_ptr<TPPages> job = catalogue().compose(choice);
  for (int i = 0; i < job->PageCount(); ++i) {
    for (const TPrintBrace& brace : job->Page(i)) {
      if (auto* picture = dynamic_cast<TPrBitmap*>(brace.PO)) contents.pictures << picture->PictureName;
      if (auto* text = dynamic_cast<TPrCenterText*>(brace.PO)) contents.texts.push_back(text->Text);
      if (auto* table = dynamic_cast<TPrLargeText*>(brace.PO))
        for (int r = 0; r < table->RowCount; ++r)
          for (int c = 0; c < table->ColCount; ++c) contents.texts.push_back(table->CellText(c, r));
    }
  }
  return contents;
}

// The baseline: the same pictures loaded and reduced, and the same texts
// drawn one under another, on the canvas without layout.
void drawUnplaced(QPainter& canvas, const Contents& contents, int dpi) {
  TCommonStream& container = *catalogue().container;
  SetFontSize(canvas, kTableFontSize);
  int y = 0;
  for (const QString& name : contents.pictures) {
    QImage picture;
    container.LoadPicture(name, picture);
    ReduceColors(picture);
    const QSize size = PrintSize(picture.size(), {dpi, dpi});
    canvas.drawImage(QRect(QPoint(0, y % 2000), size), picture);
    y += size.height();
  }
  const int line = LineTextHeight(canvas);
  for (const std::string& text : contents.texts) {
    DrawText(canvas, QRect(0, y % 2000, 400 * dpi / 96, line), text, false, TextFlow::Wrapped);
    y += line;
  }
}

enum Kind { kOneChip, kGroup };

const PrintChoice& choiceOf(const benchmark::State& run) {
  return run.range(0) == kOneChip ? catalogue().one : catalogue().group;
}

void counters(benchmark::State& run, const PrintChoice& choice, int pages) {
  run.counters["chips"] = static_cast<double>(choice.items.size());
  run.counters["pages"] = pages;
}

void BM_ComposeAndDraw96(benchmark::State& run) {
  Catalogue& c = catalogue();
  const PrintChoice& choice = choiceOf(run);
  int pages = 0;
  for (auto _ : run) {
    const std::unique_ptr<TPPages> job = c.compose(choice);
    for (int i = 0; i < job->PageCount(); ++i) DrawPagePicture(*job, i, c.state.PageBitmap);
    pages = job->PageCount();
  }
  counters(run, choice, pages);
}
BENCHMARK(BM_ComposeAndDraw96)->Arg(kOneChip)->Arg(kGroup)->Unit(benchmark::kMillisecond);

void BM_Unplaced96(benchmark::State& run) {
  const Contents contents = contentsOf(choiceOf(run));
  QImage page = BlankPagePicture(DefaultPageSize());
  for (auto _ : run) {
    page.fill(Qt::white);
    QPainter canvas(&page);
    canvas.setFont(DefaultPrintFont());
    drawUnplaced(canvas, contents, kReferenceDpi);
  }
}
BENCHMARK(BM_Unplaced96)->Arg(kOneChip)->Arg(kGroup)->Unit(benchmark::kMillisecond);

// A PDF writer at 600 dpi into memory, as a printer is drawn on.
struct PdfTarget {
  PdfTarget() : buffer(&bytes), writer(&buffer) {
    buffer.open(QIODevice::WriteOnly);
    writer.setResolution(600);
    writer.setPageLayout(DefaultPdfPage(false).layout);
  }
  QByteArray bytes;
  QBuffer buffer;
  QPdfWriter writer;
};

void BM_ComposeAndDraw600(benchmark::State& run) {
  Catalogue& c = catalogue();
  const PrintChoice& choice = choiceOf(run);
  int pages = 0;
  for (auto _ : run) {
    PdfTarget target;
    QPainter canvas(&target.writer);
    canvas.setFont(DefaultPrintFont());
    PrintSources from = c.sources();
    const std::unique_ptr<TPPages> job = ComposePrintout(c.state, from, choice, canvas, {600, 600});
    for (int i = 0; i < job->PageCount(); ++i) {
      if (i > 0) target.writer.newPage();
      job->DrawPage(canvas, i);
    }
    canvas.end();
    pages = job->PageCount();
  }
  counters(run, choice, pages);
}
BENCHMARK(BM_ComposeAndDraw600)->Arg(kOneChip)->Arg(kGroup)->Unit(benchmark::kMillisecond);

void BM_Unplaced600(benchmark::State& run) {
  const Contents contents = contentsOf(choiceOf(run));
  for (auto _ : run) {
    PdfTarget target;
    QPainter canvas(&target.writer);
    canvas.setFont(DefaultPrintFont());
    drawUnplaced(canvas, contents, 600);
    canvas.end();
  }
}
BENCHMARK(BM_Unplaced600)->Arg(kOneChip)->Arg(kGroup)->Unit(benchmark::kMillisecond);

// A preview page change: the page drawn, its two-colour copy and reduction to
// a preview of 330 x 440 pixels.
void BM_PreviewPageChange(benchmark::State& run) {
  Catalogue& c = catalogue();
  const std::unique_ptr<TPPages> job = c.compose(choiceOf(run));
  for (auto _ : run) {
    DrawPagePicture(*job, 0, c.state.PageBitmap);
    const QImage shown = ShrinkKeepingBlack(TwoColourCopy(c.state.PageBitmap), QSize(330, 440));
    benchmark::DoNotOptimize(shown.constBits());
  }
}
BENCHMARK(BM_PreviewPageChange)->Arg(kOneChip)->Arg(kGroup)->Unit(benchmark::kMillisecond);

void BM_CopyPagePicture(benchmark::State& run) {
  const QImage page = BlankPagePicture(DefaultPageSize());
  for (auto _ : run) {
    QImage copy = page.copy();
    benchmark::DoNotOptimize(copy.bits());
  }
}
BENCHMARK(BM_CopyPagePicture)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace chipdex

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
