/*
 * Builds test catalogues, starts the program with its windows over a temporary data folder, and
 * drives modal windows so that tests can inspect and close them. WhileModalWindow polls on a timer
 * while `open` runs the dialog's own event loop, so a dialog opened from inside another can be
 * driven in turn. WhileModal, InElementWindow and RunningProgramTest::onTable build on it.
 * ModalDriver and MessageBoxCatcher act on the active modal widget every 10 ms for as long as they
 * live. ErrorTextMismatch checks a shown message against a pattern holding at most one %s.
 */
#include "window_test_support.h"

#include "app/category_window.h"
#include "element/element_window.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

namespace chipdex::test {

// Builds seventeen headings: index 0, then 1 to 16. Headings 7 and 11 take the "pw" form, and
// every other one takes the "tv1" form.
std::vector<Member> seventeenCategories() {
  std::vector<Member> members = smallCatalogue();
  std::vector<std::string> heading{"tv1\\-\\1\\Категория 0\\8\\1,2;12,13.14#,"};
  for (int k = 1; k <= 16; ++k) {
    const std::string title = "Категория " + std::to_string(k);
    heading.push_back(k == 7 || k == 11 ? "pw\\-\\2\\" + title + "\\6\\1,2;21,"
                                        : "tv1\\-\\1\\" + title + "\\8\\1,2;12,13.14#,");
  }
  setMember(members, textMember(QStringLiteral("tabhead.txt"), heading));
  setMember(members, {QStringLiteral("pd.bmp"), bmpBytes(8, 8, Qt::red)});
  setMember(members, {QStringLiteral("Psip9.bmp"), "BM not a picture"});
  return members;
}

// With no settings file given, microchips.ini inside the data folder is used. The program is made
// before the windows, because the windows are built from it.
RunningProgram::RunningProgram(const std::vector<Member>& members, const QString& settingsFile) : data_(members) {
  const QString settings = settingsFile.isEmpty() ? data_.dir().file(QStringLiteral("microchips.ini")) : settingsFile;
  program_ = std::make_unique<Program>(data_.dir().path(), Settings(settings));
  windows_ = std::make_unique<ApplicationWindows>(*program_);
}

// The windows were built from *program_, so they are destroyed first, whatever order the members
// are declared in.
RunningProgram::~RunningProgram() {
  windows_.reset();
  program_.reset();
}

bool WhileModal(QDialog& dialog, const std::function<void()>& open, const std::function<void()>& inspect,
                const std::function<bool()>& ready) {
  // If the dialog is deleted while open, this pointer reads as null instead of dangling.
  const QPointer<QDialog> given(&dialog);
  return WhileModalWindow(
      [&]() -> QDialog* {
        // `ready` lets a caller wait for more than visibility. For example, InElementWindow also
        // waits until the program's form tracker reports the window active.
        return given && given->isVisible() && QApplication::activeModalWidget() == given && ready() ? given.data()
                                                                                                      : nullptr;
      },
      open, [&](QDialog&) { inspect(); });
}

bool WhileModalWindow(const std::function<QDialog*()>& shown, const std::function<void()>& open,
                      const std::function<void(QDialog&)>& inspect) {
  // Polled from whichever event loop runs, never holding one up, so that a
  // modal window opened from inside another's handlers runs its own loop and
  // the windows it leads to can be driven in turn.
  bool active = false;
  QElapsedTimer waited;
  QTimer poll;
  poll.setInterval(5);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    const QPointer<QDialog> dialog = shown();
    // Polling goes on until a dialog is ready or 10 seconds have passed. After that it stops
    // either way.
    if (!dialog && !waited.hasExpired(10000)) return;
    poll.stop();
    active = dialog != nullptr;
    if (active) inspect(*dialog);
    // Left open by `inspect`, or never ready in time: cancelled, so that
    // `open` comes back and the test goes on to report it.
    const QPointer<QDialog> left =
        active ? dialog.data() : qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (left && left->isVisible()) left->reject();
  });
  waited.start();
  poll.start();
  // `open` blocks in the dialog's event loop, and the timer fires from inside it. The result tells
  // whether `inspect` ran.
  open();
  return active;
}

void InElementWindow(Program& program, const std::function<void()>& open, const std::function<void()>& inspect) {
  TForm1& element = *program.windows.Form1;
  QVERIFY(WhileModal(element, open, inspect, [&] { return program.forms.ActiveForm() == &element; }));
  // The window manager gives the focus back to the category window.
  program.windows.F1->activateWindow();
  QVERIFY(QTest::qWaitFor([&] { return program.forms.ActiveForm() == &*program.windows.F1; }, 5000));
}

void ChooseTab(TForm1& element, const QString& caption) {
  for (int i = 0; i < element.TCT->count(); ++i) {
    if (element.TCT->tabText(i) != caption) continue;
    QTest::mouseClick(element.TCT, Qt::LeftButton, {}, element.TCT->tabRect(i).center());
    return;
  }
  // No tab has that caption, so the test fails with the caption as its message.
  QFAIL(qPrintable(caption));
}

void RunningProgramTest::StartProgram(const std::vector<Member>& members) {
  running_.reset();  // one program at a time
  running_ = std::make_unique<RunningProgram>(members);
  categories().showMaximized();
  QVERIFY(QTest::qWaitForWindowActive(&categories()));
  // Waits first for the window system to activate the window, then for the program's own form
  // tracker to agree.
  QVERIFY(QTest::qWaitFor([&] { return program().forms.ActiveForm() == &categories(); }, 5000));
}

TF1& RunningProgramTest::categories() { return *program().windows.F1; }

TForm1& RunningProgramTest::element() { return *program().windows.Form1; }

void RunningProgramTest::onTable(const std::function<void()>& inspect) {
  InElementWindow(program(), [&] { QTest::mouseClick(categories().Button1, Qt::LeftButton); }, inspect);
}

ModalDriver::ModalDriver(std::function<void(QWidget&)> act) {
  connect(&timer_, &QTimer::timeout, this, [act = std::move(act)] {
    // Acts only on a visible modal widget. The timer belongs to the driver, so the acting stops
    // when the driver is destroyed.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) act(*modal);
  });
  timer_.start(10);
}

MessageBoxCatcher::MessageBoxCatcher()
    : driver_([this](QWidget& modal) {
        // Other modal widgets are left for the test to handle.
        if (auto* box = qobject_cast<QMessageBox*>(&modal)) {
          texts << box->text();
          box->done(QMessageBox::Ok);
        }
      }) {}

namespace {

// The last part of a path, with either kind of separator.
QString lastPart(const QString& path) {
  // When neither separator is present, lastIndexOf gives -1, so the whole text is returned. For
  // example, "a\\b/c.txt" gives "c.txt".
  const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
  return path.mid(cut + 1);
}

bool namesFolder(const QString& text) { return text.contains(u'/') || text.contains(u'\\'); }

}  // namespace

QString ErrorTextMismatch(const QString& shown, const char* pattern, const QString& argument) {
  const QString expected = QString::fromUtf8(pattern);
  const QString said = QStringLiteral("the message \"%1\" is not \"%2\" with \"%3\"").arg(shown, expected, argument);
  const qsizetype at = expected.indexOf(QLatin1String("%s"));
  // Without %s, only an exact match passes.
  if (at < 0) return shown == expected ? QString() : said;
  const QString before = expected.left(at);
  const QString after = expected.mid(at + 2);
  // The check on size keeps `before` and `after` from overlapping. With pattern "no %s", the shown
  // text "no" is too short and mismatches.
  if (shown.size() < before.size() + after.size() || !shown.startsWith(before) || !shown.endsWith(after))
    return said;
  const QString given = shown.mid(before.size(), shown.size() - before.size() - after.size());
  if (given == argument) return {};
  // A bare file name as the argument also matches a shown path ending in that name, in any case.
  // For example, with pattern "no %s" and argument "a.txt", the text "no /d/A.TXT" gives
  // "/d/A.TXT", whose last part matches.
  if (!namesFolder(argument) && !argument.isEmpty() && lastPart(given).compare(argument, Qt::CaseInsensitive) == 0)
    return {};
  return said;
}

}  // namespace chipdex::test
