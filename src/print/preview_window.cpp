// TfmPreview: the page-by-page preview of a printout inside the print window.
#include "print/preview_window.h"

#include "app/program.h"
#include "layout/named_fonts.h"
#include "print/page_files.h"
#include "print/page_preview.h"
#include "shell/enlarged_view.h"
#include "shell/error_report.h"
#include "shell/picture_box.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace chipdex {

namespace {

// Page buttons start hidden and never take focus, so the keys stay with the preview frame;
// PreviewBitmap shows them only for a job of more than one page.
QToolButton* pageButton(const QString& caption, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setText(caption);
  button->setAutoRaise(true);
  button->setFocusPolicy(Qt::NoFocus);
  button->setFixedSize(24, 24);
  button->hide();
  return button;
}

// A filled rectangle, used for the page's grey drop shadow (no outline) and for its white
// one-pixel border (boxed).
QFrame* shape(QWidget* parent, QColor fill, bool outlined) {
  auto* frame = new QFrame(parent);
  frame->setAutoFillBackground(true);
  QPalette palette = frame->palette();
  palette.setColor(QPalette::Window, fill);
  palette.setColor(QPalette::WindowText, Qt::black);
  frame->setPalette(palette);
  if (outlined) {
    frame->setFrameShape(QFrame::Box);
    frame->setLineWidth(1);
  }
  return frame;
}

}  // namespace

// The frame starts without a parent; PreviewBitmap reparents it into the panel's window.
// StrongFocus lets it take the keyboard focus that PreviewBitmap gives it.
TfmPreview::TfmPreview(Program& program) : QFrame(nullptr), program_(program) {
  setFrameShape(QFrame::Panel);
  setFrameShadow(QFrame::Raised);
  setFocusPolicy(Qt::StrongFocus);
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);

  // A child window has no caption bar of its own: it draws its caption and
  // close box.
  auto* captionBar = new QWidget(this);
  captionBar->setAutoFillBackground(true);
  QPalette title = captionBar->palette();
  title.setColor(QPalette::Window, QColor(0, 0, 128));
  title.setColor(QPalette::WindowText, Qt::white);
  captionBar->setPalette(title);
  Caption = new QLabel(QStringLiteral("Предварительный просмотр"), captionBar);
  // A caption too long for a narrow panel is cut rather than widening it.
  QFont captionFont = SystemFont(13);
  captionFont.setBold(true);
  Caption->setFont(captionFont);
  Caption->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  CloseBox = new QToolButton(captionBar);
  CloseBox->setText(QStringLiteral("✕"));
  CloseBox->setAutoRaise(true);
  CloseBox->setFocusPolicy(Qt::NoFocus);
  CloseBox->setToolTip(QStringLiteral("Закрыть (Esc)"));
  QPalette light = CloseBox->palette();
  light.setColor(QPalette::ButtonText, Qt::white);
  light.setColor(QPalette::WindowText, Qt::white);
  CloseBox->setPalette(light);
  auto* captionLayout = new QHBoxLayout(captionBar);
  captionLayout->setContentsMargins(4, 1, 1, 1);
  captionLayout->addWidget(Caption, 1);
  captionLayout->addWidget(CloseBox);

  Client = new QWidget(this);
  Shape1 = shape(Client, Qt::gray, false);
  BShape = shape(Client, Qt::white, true);
  Image1 = new PictureBox(Client);
  Image1->setCursor(program_.cursors.Plus);
  Image1->setToolTip(QStringLiteral("Щелчок — страница в натуральную величину"));
  bt22 = pageButton(QStringLiteral("◀"), Client);
  bt21 = pageButton(QStringLiteral("▶"), Client);
  bt22->setToolTip(QStringLiteral("Предыдущая страница (←)"));
  bt21->setToolTip(QStringLiteral("Следующая страница (→)"));

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(1, 1, 1, 1);
  layout->setSpacing(0);
  layout->addWidget(captionBar);
  layout->addWidget(Client, 1);

  connect(CloseBox, &QToolButton::clicked, this, [this] { ClosePreview(); });
  // The page buttons and the click on the page run their handlers inside Guarded, so an error they
  // raise is reported and goes no further; the close box calls ClosePreview directly.
  connect(bt21, &QToolButton::clicked, this, [this] { Guarded([this] { bt21Click(); }); });
  connect(bt22, &QToolButton::clicked, this, [this] { Guarded([this] { bt22Click(); }); });
  connect(Image1, &PictureBox::released, this, [this](QPoint at) { Guarded([&] { Image1MouseUp(at); }); });
}

// Stays hidden until PreviewBitmap places it.
void TfmPreview::FormCreate() { hide(); }

void TfmPreview::PreviewBitmap(std::unique_ptr<TPPages> job, QImage& pagePicture, QWidget& panel) {
  QWidget* window = panel.window();
  // Reparenting to the panel's top-level window and copying the panel's rectangle, mapped into
  // that window's coordinates, lays the preview exactly over the panel.
  setParent(window);
  setGeometry(QRect(panel.mapTo(window, QPoint(0, 0)), panel.size()));
  // Activating the layout now gives Client its final size before that size is read below for the
  // fitting.
  layout()->activate();
  // The panel under the preview is hidden while it is covered, so that Tab
  // and the mouse reach only what can be seen.
  covered_ = &panel;
  panel.hide();

  pagePicture_ = &pagePicture;
  // The job becomes the shared PrintPageList; a job held there before is destroyed by the
  // unique_ptr assignment.
  program_.printing.PrintPageList = std::move(job);
  CurrentPage = 0;

  const QSize page = pagePicture.size();
  // The shadow offset is 20/300 of the panel width: a 300-pixel panel gives 20 pixels.
  const int shadow = panel.width() * 20 / 300;
  const QSize client = Client->size();
  // Across, 22 pixels are kept free; down, twice the shadow plus 22. FitScale gives 0 when the
  // page fits, and the page then keeps its size. A 768x1026 page in a 300x400 client with shadow
  // 20 has area 278x338, k = min(0.362, 0.329) = 0.329, image 253x338.
  const QSizeF area(client.width() - 22, client.height() - 2 * shadow - 22);
  const double k = FitScale(page, area);
  const QSize image = k == 0 ? page
                             : QSize(static_cast<int>(std::lround(k * page.width())),
                                     static_cast<int>(std::lround(k * page.height())));
  // Centred in the space left after the shadow; in the example top = (400-20-338)/2 = 21 and left
  // = (300-20-253)/2 = 13. Only left is clamped at zero.
  const int top = (client.height() - shadow - image.height()) / 2;
  const int left = std::max(0, (client.width() - shadow - image.width()) / 2);
  Image1->setGeometry(QRect(QPoint(left, top), image));
  // The shadow lies shadow pixels down and right of the page, the border one pixel outside it;
  // both were created before Image1, so the page image is stacked above them.
  Shape1->setGeometry(Image1->geometry().translated(shadow, shadow));
  BShape->setGeometry(Image1->geometry().adjusted(-1, -1, 1, 1));

  const bool severalPages = program_.printing.PrintPageList->PageCount() > 1;
  // The previous button sits at the client's bottom-left corner and the next one just right of it;
  // raise keeps both above the page image.
  for (QToolButton* button : {bt22, bt21}) {
    button->setVisible(severalPages);
    button->move(button == bt22 ? 0 : bt22->width(), client.height() - button->height());
    button->raise();
  }
  showPage();
  show();
  raise();
  setFocus();
}

void TfmPreview::SelectPage(int n) {
  CurrentPage = n;
  showPage();
}

void TfmPreview::showPage() {
  TPPages* job = program_.printing.PrintPageList.get();
  // Does nothing before the first PreviewBitmap has set a job and a page picture.
  if (!job || !pagePicture_) return;
  // Each page change redraws the full page on the page picture and then reduces it to Image1's
  // size; a button is enabled only while a page exists in its direction.
  DrawPagePicture(*job, CurrentPage, *pagePicture_);
  Image1->setPicture(ShrinkKeepingBlack(TwoColourCopy(*pagePicture_), Image1->size()));
  bt21->setEnabled(CurrentPage < lastPage());
  bt22->setEnabled(CurrentPage > 0);
}

int TfmPreview::lastPage() const {
  const TPPages* job = program_.printing.PrintPageList.get();
  // With no job lastPage is 0, so neither step can move.
  return job ? job->PageCount() - 1 : 0;
}

void TfmPreview::ClosePreview() {
  // Focus is checked before hiding, since hiding moves it away; it is handed to the parent window
  // only if the preview held it.
  const bool hadFocus = isAncestorOf(QApplication::focusWidget()) || hasFocus();
  hide();
  // covered_ is a QPointer, so a panel that has since been deleted is skipped.
  if (covered_) covered_->show();
  if (hadFocus && parentWidget()) parentWidget()->setFocus();
}

bool TfmPreview::FormKeyDown(QKeyEvent& key) {
  // Only keys without modifiers (or from the keypad) are handled; false leaves the key to the
  // caller.
  if (key.modifiers() != Qt::NoModifier && key.modifiers() != Qt::KeypadModifier) return false;
  switch (key.key()) {
    case Qt::Key_Escape:
      ClosePreview();
      return true;
    case Qt::Key_Right:
      bt21Click();
      return true;
    case Qt::Key_Left:
      bt22Click();
      return true;
    default:
      return false;
  }
}

// Both page steps check their bounds themselves, so the arrow keys may call them even when the
// matching button is disabled.
void TfmPreview::bt21Click() {
  if (CurrentPage < lastPage()) SelectPage(CurrentPage + 1);
}

void TfmPreview::bt22Click() {
  if (CurrentPage > 0) SelectPage(CurrentPage - 1);
}

// A click before any job is shown does nothing; otherwise the click position in Image1 and
// Image1's size go to the enlarged view with the full page picture.
void TfmPreview::Image1MouseUp(QPoint position) {
  if (!pagePicture_ || !program_.printing.PrintPageList) return;
  program_.windows.fmPrw2->ShowPreview(*pagePicture_, position.x(), position.y(), Image1->width(), Image1->height(),
                                       *window());
}

}  // namespace chipdex
