#include "shell/menu_item.h"

#include "core/number_text.h"
#include "shell/error_report.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QShortcut>
#include <QTimer>

#include <algorithm>

namespace chipdex {

QAction* AddMenuItem(QMenu& parent, const QString& caption, std::string_view tagText,
                     std::function<void(QAction&)> onClick) {
  const int tag = toInteger(tagText);
  auto* item = new QAction(caption, &parent);
  item->setData(tag);
  QObject::connect(item, &QAction::triggered, item,
                   [item, onClick = std::move(onClick)] { Guarded([&] { onClick(*item); }); });
  parent.addAction(item);
  return item;
}

namespace {

// F10 marks the first item of a menu bar and gives it the keyboard; once the
// bar lets go of its item (Esc, or Enter ran the command) the keyboard goes
// back where it was.
class MenuBarKeys : public QObject {
 public:
  explicit MenuBarKeys(QMenuBar& bar) : QObject(&bar), bar_(bar) {
    bar.installEventFilter(this);
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), bar.window());
    connect(f10, &QShortcut::activated, this, &MenuBarKeys::open);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::FocusIn)
      QTimer::singleShot(0, this, &MenuBarKeys::giveBackWhenDone);
    return false;
  }

 private:
  void open() {
    const QList<QAction*> items = bar_.actions();
    const auto first = std::find_if(items.begin(), items.end(),
                                     [](const QAction* item) { return item->isVisible() && item->isEnabled(); });
    if (first == items.end()) return;
    if (QApplication::focusWidget() != &bar_) returnTo_ = QApplication::focusWidget();
    bar_.setActiveAction(*first);
    bar_.setFocus(Qt::MenuBarFocusReason);
  }

  void giveBackWhenDone() {
    if (bar_.hasFocus() && !bar_.activeAction() && returnTo_) returnTo_->setFocus(Qt::MenuBarFocusReason);
  }

  QMenuBar& bar_;
  QPointer<QWidget> returnTo_;
};

}  // namespace

void OpenableFromKeyboard(QMenuBar& bar) { new MenuBarKeys(bar); }

}  // namespace chipdex
