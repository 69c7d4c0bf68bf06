#include "shell/window_control.h"

#include "shell/form_tracker.h"

#include <QApplication>
#include <QDialog>
#include <QWindow>
#include <QWindowStateChangeEvent>
#include <QWidget>

#include <algorithm>

namespace chipdex {

namespace {

// When a window kept above its owner is hidden while it is active, its owner
// becomes the active window again, as a child window's parent would.
class ReturnToOwner : public QObject {
 public:
  ReturnToOwner(QWidget& window, QWidget& owner) : QObject(&window), window_(window), owner_(&owner) {
    window.installEventFilter(this);
  }
  void setOwner(QWidget& owner) { owner_ = &owner; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &window_ && event->type() == QEvent::Hide && owner_ && owner_->isVisible()) {
      const QWidget* active = QApplication::activeWindow();
      if (!active || active == &window_) owner_->activateWindow();
    }
    return false;
  }

 private:
  QWidget& window_;
  QPointer<QWidget> owner_;
};

}  // namespace

void KeepAbove(QWidget& window, QWidget& owner) {
  QWidget& ownerWindow = *owner.window();
  window.winId();  // the native window the window manager knows
  ownerWindow.winId();
  window.windowHandle()->setTransientParent(ownerWindow.windowHandle());
  for (QObject* child : window.children()) {
    if (auto* back = dynamic_cast<ReturnToOwner*>(child)) {
      back->setOwner(ownerWindow);
      return;
    }
  }
  new ReturnToOwner(window, ownerWindow);
}

void UseMinimizableFrame(QWidget& window, Qt::WindowType type) {
  window.setWindowFlags(type | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                        Qt::WindowCloseButtonHint);
}

int ShowModalOver(QDialog& dialog, QWidget& owner) {
  KeepAbove(dialog, owner);
  return dialog.exec();
}

namespace {

// The windows the user sees as the program's: not hints, menus or splashes.
bool isProgramWindow(const QWidget& widget) {
  const Qt::WindowType type = widget.windowType();
  return widget.isWindow() && (type == Qt::Window || type == Qt::Dialog);
}

// How long the keyboard must stay on the restored window before the forms are
// watched again, and how long the window system is given to put it there.
constexpr int kSettleMs = 250;
constexpr int kRestoreMs = 2000;

}  // namespace

WindowGroup::WindowGroup(FormTracker& forms) : forms_(forms) {
  qApp->installEventFilter(this);
  settling_.setSingleShot(true);
  settling_.setInterval(kSettleMs);
  connect(&settling_, &QTimer::timeout, this, &WindowGroup::settled);
  // Each move of the keyboard while the windows come back starts the wait anew.
  connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this] {
    if (settling_.isActive()) settling_.start();
  });
}

WindowGroup::~WindowGroup() { qApp->removeEventFilter(this); }

bool WindowGroup::eventFilter(QObject* watched, QEvent* event) {
  // Only what the window system reports counts (the user's minimise box or
  // task bar, and its echo of the program's own changes): it comes to the
  // native window, before the window's widget learns of it.
  if (busy_ || event->type() != QEvent::WindowStateChange || !event->spontaneous() || !watched->isWindowType())
    return false;
  const auto* native = static_cast<QWindow*>(watched);
  const QList<QWidget*> windows = QApplication::topLevelWidgets();
  const auto owner = std::find_if(windows.begin(), windows.end(),
                                  [native](const QWidget* window) { return window->windowHandle() == native; });
  if (owner == windows.end() || !isProgramWindow(**owner)) return false;
  const Qt::WindowStates before = static_cast<QWindowStateChangeEvent*>(event)->oldState();
  const bool minimised = native->windowStates() & Qt::WindowMinimized;
  const bool wasMinimised = before & Qt::WindowMinimized;
  // While the group is minimised, the echoes of its minimising change nothing;
  // once it is back, neither do those of its restoring.
  if (minimised && !wasMinimised && minimised_.empty()) minimizeAll(**owner, before);
  else if (!minimised && wasMinimised && !minimised_.empty()) restoreAll();
  return false;
}

void WindowGroup::minimizeAll(QWidget& first, Qt::WindowStates firstState) {
  busy_ = true;
  forms_.Hold();
  settling_.stop();
  // The window the user was working in: the active form (the keyboard may
  // already have gone to another window), else the one minimised.
  active_ = forms_.ActiveForm() && forms_.ActiveForm()->isVisible() ? forms_.ActiveForm() : &first;
  minimised_ = {{&first, firstState}};
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window == &first || !isProgramWindow(*window) || !window->isVisible() || window->isMinimized()) continue;
    minimised_.push_back({window, window->windowState()});
    window->setWindowState(window->windowState() | Qt::WindowMinimized);
  }
  busy_ = false;
}

namespace {

// The windows the window is kept above, nearest first.
std::vector<const QWindow*> ownersOf(const QWidget& window) {
  std::vector<const QWindow*> owners;
  const QWindow* native = window.windowHandle();
  for (const QWindow* owner = native ? native->transientParent() : nullptr; owner; owner = owner->transientParent())
    owners.push_back(owner);
  return owners;
}

}  // namespace

std::vector<QWidget*> RestoreOrder(std::vector<QWidget*> windows, const QWidget* active) {
  std::stable_sort(windows.begin(), windows.end(), [](const QWidget* a, const QWidget* b) {
    return ownersOf(*a).size() < ownersOf(*b).size();
  });
  const QWindow* activeNative = active ? active->windowHandle() : nullptr;
  const bool activeOwnsOne = std::any_of(windows.begin(), windows.end(), [activeNative](const QWidget* window) {
    const std::vector<const QWindow*> owners = ownersOf(*window);
    return activeNative && std::find(owners.begin(), owners.end(), activeNative) != owners.end();
  });
  if (active && !activeOwnsOne)
    std::stable_partition(windows.begin(), windows.end(), [active](const QWidget* window) { return window != active; });
  return windows;
}

void WindowGroup::restoreAll() {
  busy_ = true;
  std::vector<QWidget*> windows;
  for (const Minimised& entry : minimised_) {
    if (!entry.window || !entry.window->isVisible()) continue;
    windows.push_back(entry.window);
  }
  // Each window comes back above the one it is kept above; the window that was
  // active last, so that it ends on top.
  restacking_.clear();
  for (QWidget* window : RestoreOrder(std::move(windows), active_)) {
    const auto entry = std::find_if(minimised_.begin(), minimised_.end(),
                                    [window](const Minimised& item) { return item.window == window; });
    window->setWindowState(entry->state & ~Qt::WindowMinimized);
    restacking_.emplace_back(window);
  }
  minimised_.clear();
  if (active_) {
    active_->raise();
    active_->activateWindow();
  }
  busy_ = false;
  restoredAt_.start();
  settling_.start();
}

void WindowGroup::settled() {
  // The window manager stacks the windows coming back as it likes, and only
  // once they are back does it take a raise: they are stacked and given the
  // keyboard in order now, so that closing a window hands the keyboard to the
  // one below it, as before they went.
  if (!restacking_.empty()) {
    for (const QPointer<QWidget>& window : restacking_) {
      if (!window || !window->isVisible()) continue;
      window->raise();
      window->activateWindow();
    }
    restacking_.clear();
    // The keyboard passes through them: the forms are watched again once it
    // has settled on the last.
    settling_.start();
    return;
  }
  // On top with the keyboard, or under its own modal dialog that has it.
  const QWindow* focus = QGuiApplication::focusWindow();
  const QWidget* modal = QApplication::activeModalWidget();
  const bool onTop = active_ && active_->isVisible() && focus &&
                     (active_->windowHandle() == focus || (modal && modal->windowHandle() == focus));
  if (!onTop && active_ && active_->isVisible() && restoredAt_.elapsed() < kRestoreMs) {
    active_->raise();
    active_->activateWindow();
    settling_.start();
    return;
  }
  forms_.Release();
}

WaitCursor::WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }

WaitCursor::~WaitCursor() { QApplication::restoreOverrideCursor(); }

}  // namespace chipdex
