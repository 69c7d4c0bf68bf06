#pragma once
// TForm5: the short information window, the firm text of the buy page over the
// whole screen.

#include "suppliers/maximized_form.h"

#include <functional>

class QAction;
class QMenu;
class QPlainTextEdit;

namespace chipdex {

// Runs the action when the text box is double-clicked.
void OnDoubleClick(QPlainTextEdit& box, std::function<void()> action);

class TForm5 : public MaximizedForm {
  Q_OBJECT
 public:
  explicit TForm5(FormTracker& forms);

  // The creation step: scaled to the screen.
  void FormCreate();
  // Shows the window with the lines of the text box, copied on activation.
  void ShowText(const QPlainTextEdit& source);

  // A double click closes the window.
  void Memo1DblClick();
  // "Печать": asks for the text to be printed as one document.
  void N10Click();

  QPlainTextEdit* Memo1;
  QMenu* PopupMenu1;
  QAction* N10;

 Q_SIGNALS:
  // "Печать" asks for the text to be printed.
  void printTextRequested(const QString& text);

 protected:
  void FormActivate() override;

 private:
  const QPlainTextEdit* source_ = nullptr;
};
}  // namespace chipdex
