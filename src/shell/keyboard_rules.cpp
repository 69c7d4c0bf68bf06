#include "shell/keyboard_rules.h"

#include "shell/error_report.h"
#include "shell/help_viewer.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QVariant>
#include <QWidget>

namespace chipdex {

namespace {

constexpr char kHelpTopicProperty[] = "chipdexHelpTopic";

QString ownTopic(const QObject& target) { return target.property(kHelpTopicProperty).toString(); }

// An Alt+letter (Alt with or without Shift) that produces text.
bool isAltLetter(const QKeyEvent& key) {
  const Qt::KeyboardModifiers modifiers = key.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
  return modifiers == Qt::AltModifier && !key.text().isEmpty() && key.text().front().isPrint();
}

}  // namespace

void SetHelpTopic(QObject& target, const char* topic) {
  target.setProperty(kHelpTopicProperty, QString::fromUtf8(topic));
}

QString HelpTopicFor(const QWidget* control) {
  // A menu item marked in an open menu bar speaks for itself.
  if (const auto* bar = qobject_cast<const QMenuBar*>(control); bar && bar->activeAction()) {
    const QString topic = ownTopic(*bar->activeAction());
    if (!topic.isEmpty()) return topic;
  }
  for (const QWidget* widget = control; widget; widget = widget->parentWidget()) {
    const QString topic = ownTopic(*widget);
    if (!topic.isEmpty()) return topic;
  }
  return QString::fromLatin1(kHelpStartTopic);
}

KeyboardRules::KeyboardRules(HelpViewer& help) : help_(help) { qApp->installEventFilter(this); }

KeyboardRules::~KeyboardRules() { qApp->removeEventFilter(this); }

bool KeyboardRules::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
  auto* receiver = static_cast<QWidget*>(watched);
  const auto& key = *static_cast<QKeyEvent*>(event);
  // Open menus take their letters themselves.
  if (qobject_cast<QMenu*>(receiver)) return false;
  // A key press travels from the control with the keyboard up to its window:
  // it is judged once, at the control.
  const QWidget* focused = QApplication::focusWidget();
  if (focused ? receiver != focused : !receiver->isWindow()) return false;
  if (isAltLetter(key)) return !qobject_cast<QMenuBar*>(receiver);
  if (key.key() != Qt::Key_F1 || key.modifiers() != Qt::NoModifier || receiver->window() == &help_) return false;
  const QString topic = HelpTopicFor(receiver);
  Guarded([&] { help_.ShowTopic(topic); });
  return true;
}

}  // namespace chipdex
