#pragma once
// What the windows of the suppliers share: shown maximised at the screen's
// top-left corner, not modally; minimising one minimises the whole program
// (the program's window group does that for every window);
// it hides itself when another of the program's forms becomes active; it sees
// keys before its controls, and Esc closes it.

#include <QMainWindow>

#include <memory>

class QKeyEvent;

namespace chipdex {

class FormTracker;
class KeyPreview;
class StringGrid;
class StringGridView;
class TFsearch;

class MaximizedForm : public QMainWindow {
  Q_OBJECT
 public:
  // forms: tells the window when it becomes, and stops being, the active form.
  explicit MaximizedForm(FormTracker& forms);
  ~MaximizedForm() override;

  // Shows the window maximised and makes it the active window.
  void ShowForm();

 protected:
  // Runs each time the window becomes the active form.
  virtual void FormActivate() {}
  // Runs when another form of the program becomes active: hides the window.
  virtual void FormDeactivate();
  // Esc closes the window; true when the key was taken.
  virtual bool FormKeyDown(QKeyEvent& key);
  // A key that reaches the window itself (no control has the focus) goes to
  // FormKeyDown too.
  void keyPressEvent(QKeyEvent* event) override;
  // "Поиск": the search window over the grid shown in `view`, kept above this
  // window; the keyboard goes back to the grid, on the row picked.
  void SearchGrid(TFsearch& search, StringGrid& grid, StringGridView& view);

 private:
  std::unique_ptr<KeyPreview> keyPreview_;
};

}  // namespace chipdex
