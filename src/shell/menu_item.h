#pragma once
// Building a menu item from data, and menu bars the keyboard opens.

#include "shell/error_report.h"

#include <QAction>
#include <QString>

#include <functional>
#include <string_view>

class QMenu;
class QMenuBar;

namespace chipdex {

// AddMenuItem: a new item appended to the parent menu and owned by it, with the
// caption, the tag text read as a decimal integer as its tag (QAction::data),
// and the click handler. EConvertError when the tag text is not an integer.
QAction* AddMenuItem(QMenu& parent, const QString& caption, std::string_view tagText,
                     std::function<void(QAction&)> onClick);

// A menu command owned by `owner`, captioned from UTF-8; its handler runs under
// the application's error handler.
template <class Handler>
QAction* MenuCommand(QObject* owner, const char* caption, Handler handler) {
  auto* item = new QAction(QString::fromUtf8(caption), owner);
  QObject::connect(item, &QAction::triggered, owner, [handler] { Guarded(handler); });
  return item;
}

// The menu bar opens from the keyboard as in any desktop program: F10 or a
// lone Alt marks its first item, the arrows move along the bar, Enter runs the
// marked command and Esc leaves the bar, the keyboard going back where it was.
void OpenableFromKeyboard(QMenuBar& bar);

// The menu bar shows every item on its one line: when its window's font is too
// wide for the bar, the bar's own font shrinks until every item fits, so that
// no item hides behind the overflow button, out of the keyboard's reach.
void KeepEveryItemShown(QMenuBar& bar);

}  // namespace chipdex
