#pragma once
// The keyboard rules every window of the program follows: F1 opens the help
// topic of the control that has the keyboard (or of the nearest control or
// window around it that has one), and an Alt+letter that presses no button
// reaches no control, so that it never types into a text field.

#include <QObject>

class QAction;
class QWidget;

namespace chipdex {

class HelpViewer;

// The help topic (an anchor of the help document) of a window or control, or
// of a menu item: F1 opens it while the control has the keyboard or the item
// is marked.
void SetHelpTopic(QObject& target, const char* topic);
// The topic F1 opens for the control: its own, else that of the nearest
// control or window around it, else the help's starting topic.
QString HelpTopicFor(const QWidget* control);

// Installed once on the application.
class KeyboardRules : public QObject {
 public:
  explicit KeyboardRules(HelpViewer& help);
  ~KeyboardRules() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  HelpViewer& help_;
};

}  // namespace chipdex
