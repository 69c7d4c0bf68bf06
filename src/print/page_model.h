#pragma once
// The page model of a printout. A page list holds pages; a page holds the
// placements of printable objects (text blocks, pictures, tables), stacked
// from the top of the page a fixed gap apart and centred across it. Each object
// measures itself against the free part of the current page; what does not fit
// goes to a new page, and on an empty page a picture may shrink. A page list is
// laid out for one target (a picture at 96 dpi, a printer, a PDF writer) and all
// its geometry is in that target's device pixels, so one job gives the same
// layout at every resolution.

#include "print/print_canvas.h"

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <memory>
#include <string>
#include <vector>

namespace chipdex {

class TCommonStream;
class TPPages;

// Dots per inch of a target, the vertical one first.
struct PrintResolution {
  int vertical = 96;
  int horizontal = 96;
  bool operator==(const PrintResolution&) const = default;
};

// A picture's own pixels count as 1/96 inch; preview pages are drawn at 96 dpi.
inline constexpr int kReferenceDpi = 96;

// A rectangle whose right and bottom lie just outside it.
struct PrintRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool operator==(const PrintRect&) const = default;
};

// Half the value rounded down, also for a negative value: centring offsets.
inline int HalfDown(int value) { return value >= 0 ? value / 2 : -((1 - value) / 2); }

// One tenth of an inch at the resolution, rounded to nearest, a half upward.
int TenthOfInch(int dotsPerInch);
// The page used when no printer is installed: 8.0 x 10.69 inches at 96 dpi,
// width first.
QSize DefaultPageSize();
// A picture's size on a target: its pixels x resolution div 96.
QSize PrintSize(QSize pixels, PrintResolution resolution);
// The factor that shrinks a size into the available size keeping its
// proportions; 0 when it fits as it is.
double FitScale(QSizeF size, QSizeF available);
// The size shrunk by FitScale, centred in the area (rounded down).
QRect FitRect(QSize size, const QRect& area);

class TPrintObject {
 public:
  explicit TPrintObject(TPPages& pages) : pp(pages) {}
  virtual ~TPrintObject() = default;
  TPrintObject(const TPrintObject&) = delete;
  TPrintObject& operator=(const TPrintObject&) = delete;

  // Measures the object for the free area: sets Width and Height and reports
  // whether it fits there.
  virtual bool RecalcSize(const PrintRect& area) = 0;
  // Draws the object with its top-left corner at the position.
  virtual void Draw(QPoint position) = 0;

  TPPages& pp;
  int Width = 0;
  int Height = 0;
  // Set when the object is tried on an empty page as the last try (or preset
  // by the composer): a picture then shrinks to the free area.
  bool Forced = false;
};

// A block of text: centred text takes the whole free width; left-aligned text
// takes the box width the composer sets (at most the free width) and is
// centred as a box. The text wraps to the box's width.
class TPrCenterText : public TPrintObject {
 public:
  enum class TAlignment { Centered, Left };

  using TPrintObject::TPrintObject;
  bool RecalcSize(const PrintRect& area) override;
  void Draw(QPoint position) override;

  int LineHeight = 0;
  int BoxWidth = 0;
  std::string Text;  // code page 1251, lines ended by CR LF
  int FontSize = 0;  // points: positive a character height, negative a cell height
  TAlignment Alignment = TAlignment::Centered;
  TextFlow DrawFormat = TextFlow::Wrapped;
  int TextHeight = 0;
};

// A catalogue picture at its natural size (1/96 inch a pixel), shrunk to the
// free width when wider, and to the free area of an empty page when forced.
class TPrBitmap : public TPrintObject {
 public:
  using TPrintObject::TPrintObject;
  bool RecalcSize(const PrintRect& area) override;
  void Draw(QPoint position) override;

  QString PictureName;  // data directory + file name, as the container looks it up
  QImage BFN;           // the picture of the last measuring, at most 16 colours
  PrintResolution Resolution;
};

struct TPrintBrace {
  TPrintObject* PO = nullptr;  // owned by the page list
  QPoint Position;
};

using TPrintPage = std::vector<TPrintBrace>;

class TPPages {
 public:
  // The caller has set the canvas font (typeface, style, colour); objects
  // change only its size. The page is the whole paint device of the canvas.
  TPPages(TCommonStream& container, QPainter& canvas, PrintResolution resolution);
  ~TPPages();
  TPPages(const TPPages&) = delete;
  TPPages& operator=(const TPPages&) = delete;

  // A new object, owned by the page list until the list goes or the object
  // is released as unplaced.
  template <class Object>
  Object& Create() {
    auto object = std::make_unique<Object>(*this);
    Object& result = *object;
    objects_.push_back(std::move(object));
    return result;
  }
  // Places the object on the current page, or on a new one, or (forced) on
  // an empty page; false when it fits nowhere.
  bool AddObject(TPrintObject& object);
  // Starts an empty page.
  void NewPage();
  // Frees the objects that were never placed.
  void ReleaseUnplaced();

  int PageCount() const { return static_cast<int>(pages_.size()); }
  const TPrintPage& Page(int index) const { return pages_.at(index); }
  // Draws the page's placements in order on the canvas: the canvas the list
  // was laid out on, or another painter on a device of the same size and
  // resolution (the caller clears it or starts a new sheet first).
  void DrawPage(QPainter& canvas, int index);

  TCommonStream& cs3;
  // The canvas of the measuring or drawing under way.
  QPainter& cv() { return *cv_; }
  const PrintResolution Resolution;
  const PrintRect PageRect;
  PrintRect FreeRect;
  const int Gap;

 private:
  QPainter* cv_;
  QFont font_;
  QPen pen_;
  std::vector<TPrintPage> pages_;
  std::vector<std::unique_ptr<TPrintObject>> objects_;
};

}  // namespace chipdex
