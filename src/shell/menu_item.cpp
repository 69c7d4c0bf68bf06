#include "shell/menu_item.h"

#include "core/number_text.h"
#include "shell/error_report.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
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

// F10 or a lone Alt marks the first item of a menu bar and gives it the
// keyboard; once the bar lets go of its item (Esc, or Enter ran the command)
// the keyboard goes back where it was.
class MenuBarKeys : public QObject {
 public:
  explicit MenuBarKeys(QMenuBar& bar) : QObject(&bar), bar_(bar) {
    qApp->installEventFilter(this);
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), bar.window());
    connect(f10, &QShortcut::activated, this, &MenuBarKeys::open);
  }
  ~MenuBarKeys() override { qApp->removeEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (watched == &bar_ && (type == QEvent::KeyPress || type == QEvent::FocusIn))
      QTimer::singleShot(0, this, &MenuBarKeys::giveBackWhenDone);
    if (type == QEvent::MouseButtonPress) altAlone_ = false;
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->isAutoRepeat()) return false;
    const bool alt = key->key() == Qt::Key_Alt;
    // A lone Alt: pressed and released with no other key between. Any other
    // key counts, wherever it went and whoever took it: a button's Alt+letter
    // is taken as a shortcut before any control sees its key press, and only
    // the shortcut's announcement reaches the control.
    if (!alt && type != QEvent::KeyRelease) {
      altAlone_ = false;
      return false;
    }
    if (!alt || !watched->isWidgetType() || static_cast<QWidget*>(watched)->window() != bar_.window()) return false;
    if (type == QEvent::KeyPress) {
      altAlone_ = true;
      barWasOpen_ = bar_.hasFocus() && bar_.activeAction();
    } else if (type == QEvent::KeyRelease && altAlone_) {
      // Decided once every other handler of the key has run: the lone Alt
      // opens the bar, or leaves it when it was open.
      altAlone_ = false;
      QTimer::singleShot(0, this, barWasOpen_ ? &MenuBarKeys::leave : &MenuBarKeys::open);
    }
    return false;
  }

 private:
  void open() {
    const QList<QAction*> items = bar_.actions();
    const auto first = std::find_if(items.begin(), items.end(),
                                     [](const QAction* item) { return item->isVisible() && item->isEnabled(); });
    if (first == items.end()) return;
    if (QApplication::focusWidget() != &bar_) returnTo_ = QApplication::focusWidget();
    QAction* item = *first;
    bar_.setActiveAction(item);
    bar_.setFocus(Qt::MenuBarFocusReason);
    // A first item with a drop-down opens it at once. Closing that drop-down
    // (Esc) would leave the bar holding an item it doesn't show as marked,
    // taking the keys unseen: the bar is left with it. Moving on to another
    // item of the bar keeps the bar.
    if (const QMenu* menu = item->menu()) {
      connect(
          menu, &QMenu::aboutToHide, this,
          [this, item] {
            QTimer::singleShot(0, this, [this, item] {
              if (bar_.activeAction() == item && !item->menu()->isVisible()) leave();
            });
          },
          Qt::SingleShotConnection);
    }
  }

  void leave() {
    bar_.setActiveAction(nullptr);
    giveBackWhenDone();
  }

  void giveBackWhenDone() {
    // The bar lets go of its item either keeping the keyboard or dropping it.
    const QWidget* focused = QApplication::focusWidget();
    if (!bar_.activeAction() && (focused == &bar_ || !focused) && returnTo_)
      returnTo_->setFocus(Qt::MenuBarFocusReason);
  }

  QMenuBar& bar_;
  QPointer<QWidget> returnTo_;
  bool altAlone_ = false;
  bool barWasOpen_ = false;
};

// Sets the bar's font to its window's, made smaller as long as the items
// need more than the bar's width, each time the bar or its window's font changes.
class MenuBarFit : public QObject {
 public:
  explicit MenuBarFit(QMenuBar& bar) : QObject(&bar), bar_(bar) {
    bar.installEventFilter(this);
    bar.window()->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const bool resized = watched == &bar_ && event->type() == QEvent::Resize;
    const bool fontChanged = watched == bar_.window() && event->type() == QEvent::FontChange;
    if ((resized || fontChanged) && !fitting_) QTimer::singleShot(0, this, &MenuBarFit::fit);
    return false;
  }

 private:
  void fit() {
    QFont font = bar_.window()->font();
    // Each new font lays the whole bar out again: fit once per width and font.
    if (bar_.width() == fittedWidth_ && font == fittedFor_) return;
    fittedWidth_ = bar_.width();
    fittedFor_ = font;
    fitting_ = true;
    bar_.setFont(font);
    const int smallest = std::min(font.pixelSize(), kSmallestPixels);
    // The items' widths grow about in proportion to the font: start from the
    // size that proportion gives, then step down until the bar fits.
    const int wanted = bar_.sizeHint().width();
    if (wanted > bar_.width() && wanted > 0) {
      const int estimate = font.pixelSize() * bar_.width() / wanted;
      font.setPixelSize(std::max(smallest, std::min(font.pixelSize() - 1, estimate)));
      bar_.setFont(font);
    }
    while (font.pixelSize() > smallest && bar_.sizeHint().width() > bar_.width()) {
      font.setPixelSize(font.pixelSize() - 1);
      bar_.setFont(font);
    }
    fitting_ = false;
  }

  static constexpr int kSmallestPixels = 11;
  QMenuBar& bar_;
  bool fitting_ = false;
  int fittedWidth_ = -1;
  QFont fittedFor_;
};

}  // namespace

void OpenableFromKeyboard(QMenuBar& bar) { new MenuBarKeys(bar); }

void KeepEveryItemShown(QMenuBar& bar) { new MenuBarFit(bar); }

}  // namespace chipdex
