#pragma once
// Building a menu item from data.

#include <QString>

#include <functional>
#include <string_view>

class QAction;
class QMenu;

namespace chipdex {

// AddMenuItem: a new item appended to the parent menu and owned by it, with the
// caption, the tag text read as a decimal integer as its tag (QAction::data),
// and the click handler. EConvertError when the tag text is not an integer.
QAction* AddMenuItem(QMenu& parent, const QString& caption, std::string_view tagText,
                     std::function<void(QAction&)> onClick);

}  // namespace chipdex
