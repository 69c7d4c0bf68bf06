// TForm5: the firm text over the whole screen.
#include "suppliers/short_info_window.h"

#include "layout/named_fonts.h"
#include "shell/error_report.h"
#include "shell/window_fitting.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QPlainTextEdit>

namespace chipdex {

namespace {

// DoubleClickFilter takes the double-clicks of the object it watches and runs the action through
// Guarded; every other event passes on.
class DoubleClickFilter : public QObject {
 public:
  DoubleClickFilter(QObject* parent, std::function<void()> action) : QObject(parent), action_(std::move(action)) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::MouseButtonDblClick) return false;
    Guarded(action_);
    // Returning true keeps the box from also handling the double-click, for instance selecting a
    // word.
    return true;
  }

 private:
  std::function<void()> action_;
};

}  // namespace

void OnDoubleClick(QPlainTextEdit& box, std::function<void()> action) {
  // The filter goes on the viewport, which is where the text box's mouse events arrive; it is
  // parented to the box and goes with it.
  box.viewport()->installEventFilter(new DoubleClickFilter(&box, std::move(action)));
}

TForm5::TForm5(FormTracker& forms) : MaximizedForm(forms) {
  setWindowTitle(QStringLiteral("Краткая информация"));
  Memo1 = new QPlainTextEdit(this);
  Memo1->setReadOnly(true);
  QFont bold = SystemFont(15);
  bold.setBold(true);
  Memo1->setFont(bold);
  // The custom policy replaces the box's own context menu with PopupMenu1 and its "Печать" item.
  Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
  setCentralWidget(Memo1);
  PopupMenu1 = new QMenu(this);
  N10 = PopupMenu1->addAction(QStringLiteral("Печать"));
  connect(N10, &QAction::triggered, this, [this] { Guarded([this] { N10Click(); }); });
  connect(Memo1, &QWidget::customContextMenuRequested, this,
          [this](QPoint at) { PopupMenu1->exec(Memo1->mapToGlobal(at)); });
  OnDoubleClick(*Memo1, [this] { Memo1DblClick(); });
}

void TForm5::N10Click() { Q_EMIT printTextRequested(Memo1->toPlainText()); }

void TForm5::FormCreate() { FitFormToScreen(*this); }

void TForm5::ShowText(const QPlainTextEdit& source) {
  // Only the pointer is kept: the text is copied in FormActivate, so each activation shows the
  // source's current text, and the source must still exist then.
  source_ = &source;
  ShowForm();
}

void TForm5::FormActivate() {
  // Before the first ShowText there is no source, and the memo is left as it is.
  if (source_) Memo1->setPlainText(source_->toPlainText());
}

void TForm5::Memo1DblClick() { close(); }

}  // namespace chipdex
