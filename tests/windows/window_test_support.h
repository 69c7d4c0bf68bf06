#pragma once
// What the window tests share: a catalogue of all 17 categories written in
// code, the program started on it as main() starts it (and a base for the
// test classes that start it for each test), modal windows driven
// from inside their own event loop, message boxes caught and closed, and
// error messages checked against the system's own.

#include "app/program.h"
#include "app/startup.h"
#include "support/catalogue_fixture.h"

#include <QApplication>
#include <QDialog>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

namespace chipdex {
class TF1;
class TForm1;
}

namespace chipdex::test {

// The small catalogue with a heading table of 17 categories: category k is
// titled "Категория k"; 7 and 11 use the one-chip table "pw", the others the
// four-chip table "tv1". The placeholder "pd.bmp" is red, and the package
// drawing "Psip9.bmp" is damaged.
std::vector<Member> seventeenCategories();

// The program as main() starts it, on a catalogue in a fresh folder.
class RunningProgram {
 public:
  // The settings are kept in settingsFile, or in the data folder when it is empty.
  explicit RunningProgram(const std::vector<Member>& members = seventeenCategories(),
                          const QString& settingsFile = {});
  ~RunningProgram();

  Program& program() { return *program_; }
  const TempDir& dir() const { return data_.dir(); }

 private:
  CatalogueFixture data_;
  std::unique_ptr<Program> program_;
  std::unique_ptr<ApplicationWindows> windows_;
};

// Opens a modal window with `open`, runs `inspect` once it is shown modally
// and `ready` holds, then cancels it unless `inspect` has closed it. False
// when it never got there (it is cancelled after 10 s of waiting). Calls nest:
// `open` may lead through one modal window to another.
bool WhileModal(QDialog& dialog, const std::function<void()>& open, const std::function<void()>& inspect,
                const std::function<bool()>& ready = [] { return true; });

// The same for a modal window the program builds only when it opens it (a
// file or font dialog): `inspect` gets the first Dialog shown modally. False
// when none came up; after 10 s of waiting whatever modal window is up is
// cancelled.
bool WhileModalWindow(const std::function<QDialog*()>& shown, const std::function<void()>& open,
                      const std::function<void(QDialog&)>& inspect);
template <class Dialog>
bool WhileModal(const std::function<void()>& open, const std::function<void(Dialog&)>& inspect) {
  return WhileModalWindow([] { return qobject_cast<Dialog*>(QApplication::activeModalWidget()); }, open,
                          [&](QDialog& dialog) { inspect(static_cast<Dialog&>(dialog)); });
}

// Opens the element window from the category window with `open` (a button or a
// menu item of the category window), runs `inspect` once it is the active form,
// and waits until the category window is active again.
void InElementWindow(Program& program, const std::function<void()>& open, const std::function<void()>& inspect);

// Clicks the element window's tab with the caption; fails the test when no tab has it.
void ChooseTab(TForm1& element, const QString& caption);

// The base of a window test class: each test starts the program afresh and
// reaches its main windows.
class RunningProgramTest : public QObject {
 protected:
  // The program on the catalogue, its category window maximised and active.
  void StartProgram(const std::vector<Member>& members = seventeenCategories());

  Program& program() { return running_->program(); }
  TF1& categories();
  TForm1& element();

  // Presses "&Вывод" in the category window and runs `inspect` in the element
  // window, opened on the table of the chosen category.
  void onTable(const std::function<void()>& inspect);
  void chooseTab(const QString& caption) { ChooseTab(element(), caption); }

  std::unique_ptr<RunningProgram> running_;
};

// Acts on whichever modal window is up, every 10 ms, for as long as it lives:
// for a run of modal windows that come one after another from one act (an
// update leads through several), or to catch a window that must not come up.
// One modal window is driven with WhileModal.
class ModalDriver : public QObject {
 public:
  explicit ModalDriver(std::function<void(QWidget&)> act);

 private:
  QTimer timer_;
};

// Closes every message box as soon as it shows and keeps its text.
class MessageBoxCatcher {
 public:
  MessageBoxCatcher();
  QStringList texts;

 private:
  ModalDriver driver_;
};

// Why the error message `shown` is not the system's message `pattern` (UTF-8,
// as the error classes write it) with its "%s" standing for `argument`; empty
// when it is. An argument without a folder in it names a file: the message may
// give that file with any folder before it and in any case, as files are found
// in the containers. Any other argument must be given exactly.
QString ErrorTextMismatch(const QString& shown, const char* pattern, const QString& argument = {});

}  // namespace chipdex::test

// Fails the test unless the error message `shown` is the system's message
// `pattern`, its "%s" standing for the argument (see ErrorTextMismatch).
#define QVERIFY_ERROR_TEXT(shown, ...)                                                    \
  do {                                                                                    \
    const QString errorTextMismatch = ::chipdex::test::ErrorTextMismatch(shown, __VA_ARGS__); \
    QVERIFY2(errorTextMismatch.isEmpty(), qPrintable(errorTextMismatch));                 \
  } while (false)
