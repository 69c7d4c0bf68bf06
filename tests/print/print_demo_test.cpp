// Every chip of the demo catalogue printed alone, as the preview and picture
// files lay it out (96 dpi) and as a printer or PDF does (600 dpi): the same
// number of pages, and its notes drawn whole at both resolutions: every word,
// every line inside the box measured for them.

#include "catalogue/catalogue_data.h"
#include "core/text_encoding.h"
#include "element/category_table.h"
#include "print/page_files.h"
#include "print/print_job.h"
#include "store/container.h"

#include <QFileInfo>
#include <QPaintEngine>
#include <QRegularExpression>

#include <climits>

#include <gtest/gtest.h>

namespace chipdex::test {
namespace {

// A page that keeps the texts drawn on it, each with the rectangle of its
// line on the page, and draws nothing else.
class TextRecorder : public QPaintDevice {
 public:
  struct Item {
    QString text;
    QRectF line;  // from the top of the line to its bottom, in device pixels
  };

  TextRecorder(QSize size, int dpi) : size_(size), dpi_(dpi) {}
  QPaintEngine* paintEngine() const override { return &engine_; }
  std::vector<Item>& items() { return engine_.items; }

 protected:
  int metric(PaintDeviceMetric metric) const override {
    switch (metric) {
      case PdmWidth: return size_.width();
      case PdmHeight: return size_.height();
      case PdmWidthMM: return size_.width() * 254 / (10 * dpi_);
      case PdmHeightMM: return size_.height() * 254 / (10 * dpi_);
      case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return dpi_;
      case PdmDepth: return 32;
      case PdmNumColors: return INT_MAX;
      case PdmDevicePixelRatio: return 1;
      case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
    }
    return 0;
  }

 private:
  class Engine : public QPaintEngine {
   public:
    Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawRects(const QRectF*, int) override {}
    void drawRects(const QRect*, int) override {}
    void drawLines(const QLineF*, int) override {}
    void drawLines(const QLine*, int) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawTextItem(const QPointF& p, const QTextItem& item) override {
      const QRectF line(p.x(), p.y() - item.ascent(), item.width(), item.ascent() + item.descent());
      items.push_back({item.text(), painter()->transform().mapRect(line)});
    }
    Type type() const override { return QPaintEngine::User; }
    std::vector<Item> items;
  };

  QSize size_;
  int dpi_;
  mutable Engine engine_;
};

struct NotesPlacement {
  const TPrCenterText* block = nullptr;
  int page = 0;
  QPoint position;
};

NotesPlacement notesOf(const TPPages& job) {
  for (int i = 0; i < job.PageCount(); ++i)
    for (const TPrintBrace& brace : job.Page(i))
      if (const auto* text = dynamic_cast<const TPrCenterText*>(brace.PO);
          text && text->Alignment == TPrCenterText::TAlignment::Left)
        return {text, i, brace.Position};
  return {};
}

// The text without its blanks and line breaks.
QString printed(QString text) {
  static const QRegularExpression delimiters(QStringLiteral("[\\r\\n ]+"));
  return text.remove(delimiters);
}

// Draws the notes as the page draws them and checks what is drawn: every
// character of the notes, in order, each line inside the box measured for them
// (so nothing is clipped or runs into what follows).
void expectNotesWhole(TPPages& job, int dpi, const std::string& chip) {
  const NotesPlacement notes = notesOf(job);
  ASSERT_TRUE(notes.block) << chip;
  const TPrCenterText& block = *notes.block;
  TextRecorder page(QSize(job.PageRect.width(), job.PageRect.height()), dpi);
  QPainter canvas(&page);
  job.DrawPage(canvas, notes.page);
  page.items().clear();
  const_cast<TPrCenterText&>(block).Draw(notes.position);  // on the canvas of the last page drawn
  const QRectF box(notes.position, QSizeF(block.Width, block.Height));
  const double slack = 0.5;  // rounding of the glyphs' own metrics
  QString drawn;
  for (const TextRecorder::Item& item : page.items()) {
    drawn += item.text;
    EXPECT_TRUE(box.adjusted(-slack, -slack, slack, slack).contains(item.line))
        << chip << " at " << dpi << " dpi: \"" << item.text.toStdString() << "\" drawn outside the notes";
  }
  EXPECT_EQ(printed(drawn), printed(fromCp1251(block.Text))) << chip << " at " << dpi << " dpi";
}

TEST(DemoPrintouts, PreviewAndPrintoutAgreeAndNotesAreWhole) {
  const QFileInfo data(QStringLiteral(CHIPDEX_DEMO_DATA));
  ASSERT_TRUE(data.exists()) << "the demo catalogue is built with the program";
  const QString dataDir = data.absolutePath() + QLatin1Char('/');
  std::unique_ptr<TCommonStream> container = TCommonStream::OpenContainer(data.absoluteFilePath(), dataDatKey());
  container->FromContainer = true;
  container->DataDir = dataDir;
  const CatalogueFiles files{*container, dataDir};
  CatalogueData catalogue;
  LoadHeadingTable(files, catalogue);
  ElementState element;
  PrintState state;
  PrintSources sources{files, catalogue, element, state.Labels};
  const PdfPageSetup printer = DefaultPdfPage(false);

  int chips = 0;
  for (int category = 0; category < catalogue.headgrid.rowCount(); ++category) {
    element.CurrentCategory = category;
    state.Labels.Clear();
    LoadCategoryTable(files, catalogue, element, category);
    for (int row = 1; row < element.Stb.rowCount(); ++row) {
      const std::string chip(element.Stb.textAt(0, row));
      PrintChoice choice;
      choice.items.push_back({chip, row});
      choice.current = 0;
      std::unique_ptr<TPPages> preview =
          ComposeOnPagePicture(state, sources, choice, DefaultPageSize(), DefaultPrintFont());
      PageStandIn standIn(printer.layout, printer.dotsPerInch, printer.font);
      std::unique_ptr<TPPages> printout =
          ComposePrintout(state, sources, choice, standIn.canvas(), {printer.dotsPerInch, printer.dotsPerInch});
      ASSERT_TRUE(preview && printout) << chip;
      EXPECT_EQ(preview->PageCount(), printout->PageCount()) << chip;
      expectNotesWhole(*preview, kReferenceDpi, chip);
      expectNotesWhole(*printout, printer.dotsPerInch, chip);
      ++chips;
    }
  }
  EXPECT_GE(chips, 255);
}

}  // namespace
}  // namespace chipdex::test
