// MaximizedForm: the behaviour the full-screen windows of the suppliers share.
#include "suppliers/maximized_form.h"

#include "dictionary/search_window.h"
#include "shell/form_tracker.h"
#include "shell/grid_view.h"
#include "shell/key_preview.h"
#include "shell/window_control.h"

#include <QKeyEvent>

namespace chipdex {

MaximizedForm::MaximizedForm(FormTracker& forms) {
  UseMinimizableFrame(*this);
  // Keys go to FormKeyDown before the focused control; the call is virtual, so a subclass's
  // override is the one run.
  keyPreview_ = std::make_unique<KeyPreview>(*this, [this](QKeyEvent& key) { return FormKeyDown(key); });
  forms.Watch(*this, [this] { FormActivate(); }, [this] { FormDeactivate(); });
}

MaximizedForm::~MaximizedForm() = default;

void MaximizedForm::ShowForm() {
  move(0, 0);
  // Clearing the minimised bit restores a window that was minimised along with the program.
  setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
  show();
  raise();
  activateWindow();
}

void MaximizedForm::FormDeactivate() { hide(); }

bool MaximizedForm::FormKeyDown(QKeyEvent& key) {
  // Only a bare Esc is taken; Shift+Esc and the like return false and reach the control.
  if (key.key() != Qt::Key_Escape || key.modifiers() != Qt::NoModifier) return false;
  close();
  return true;
}

void MaximizedForm::SearchGrid(TFsearch& search, StringGrid& grid, StringGridView& view) {
  KeepAbove(search, *this);
  // The grid is redrawn and scrolled only when SearchIn returns true; the focus goes back to the
  // view either way.
  if (search.SearchIn(grid, view.fixedRows())) {
    view.gridChanged();
    view.showCurrentCell();
  }
  view.setFocus(Qt::OtherFocusReason);
}

void MaximizedForm::keyPressEvent(QKeyEvent* event) {
  if (!FormKeyDown(*event)) QMainWindow::keyPressEvent(event);
}

}  // namespace chipdex
