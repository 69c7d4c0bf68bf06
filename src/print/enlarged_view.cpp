// TfmPrw2: the enlarged view of one picture.
#include "print/enlarged_view.h"

#include "shell/error_report.h"
#include "shell/key_preview.h"
#include "shell/picture_box.h"
#include "shell/program.h"
#include "shell/window_control.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace chipdex {

// The dialog has no parent and is its own top-level window. The picture box belongs to the scroll
// box, and clicking it closes the dialog.
TfmPrw2::TfmPrw2(Program& program) : QDialog(nullptr) {
  setWindowTitle(QStringLiteral("Предварительный просмотр"));
  UseMinimizableFrame(*this);
  ScrollBox1 = new PictureScrollBox(this);
  Image1 = ScrollBox1->image();
  Image1->setCursor(program.cursors.Minus);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(ScrollBox1);
  connect(Image1, &PictureBox::clicked, this, [this] { FormClick(); });
  // FormKeyDown handles only Escape and returns false for every other key.
  keyPreview_ = std::make_unique<KeyPreview>(*this, [this](QKeyEvent& key) { return FormKeyDown(key); });
}

TfmPrw2::~TfmPrw2() = default;

void TfmPrw2::FormCreate() {
  // Without a primary screen, the dialog keeps its size.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) resize(screen->availableGeometry().size());
}

void TfmPrw2::ShowPreview(const QImage& picture, int x, int y, int w, int h, QWidget& owner) {
  // The dialog takes the owner's screen area. Activating the layout then gives the scroll box its
  // new sizes before Fit and maximumViewportSize read them.
  if (const QScreen* screen = owner.screen()) setGeometry(screen->availableGeometry());
  layout()->activate();
  ScrollBox1->Fit(FitMode::Natural, picture);
  // A scroll left over from an earlier showing is dropped. A centred picture gets no scroll at
  // all.
  pendingScroll_.reset();
  if (!Image1->center())
    pendingScroll_ = ScrollToMiddle(QPoint(x, y), QSize(w, h), Image1->size(), ScrollBox1->maximumViewportSize());
  setWindowState(windowState() | Qt::WindowMaximized);
  ShowModalOver(*this, owner);
}

void TfmPrw2::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The scroll ranges are known once the window and its picture are laid out.
  QTimer::singleShot(0, this, [this] {
    // The stored scroll is used once and then cleared, so a later showing does not repeat it.
    if (!pendingScroll_) return;
    ScrollBox1->horizontalScrollBar()->setValue(pendingScroll_->x());
    ScrollBox1->verticalScrollBar()->setValue(pendingScroll_->y());
    pendingScroll_.reset();
  });
}

bool TfmPrw2::FormKeyDown(QKeyEvent& key) {
  if (key.key() != Qt::Key_Escape) return false;
  close();
  return true;
}

void TfmPrw2::FormClick() { close(); }

// A click on the dialog outside the picture also closes it.
void TfmPrw2::mouseReleaseEvent(QMouseEvent*) { FormClick(); }

}  // namespace chipdex
