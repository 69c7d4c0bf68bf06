#include "shell/menu_item.h"

#include "core/number_text.h"
#include "shell/error_report.h"

#include <QAction>
#include <QMenu>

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

}  // namespace chipdex
