// The update's windows driven as a user drives them: the readme window, the
// directory chooser, and the settings window installing a package made in the
// test and removing it again, on the program started on a small catalogue.
#include "window_test_support.h"

#include "app/category_window.h"
#include "core/text_encoding.h"
#include "store/container.h"
#include "update/directory_window.h"
#include "update/package_writer.h"
#include "update/readme_window.h"
#include "update/settings_window.h"
#include "update/update_window.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QScreen>
#include <QFileDialog>
#include <QAbstractFileIconProvider>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeView>
#include <QTest>

#include <sys/stat.h>

namespace chipdex::test {

using namespace Qt::StringLiterals;

class UpdateWindowsTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<RunningProgram> running_;
  std::unique_ptr<TempDir> home_;

  Program& program() { return running_->program(); }
  TfmReadme& readme() { return *program().windows.fmReadme; }
  TfmGetDir& getDir() { return *program().windows.fmGetDir; }
  TfmSettings& settingsWindow() { return *program().windows.fmSettings; }

  std::vector<std::string> threeLines() {
    return {utf8ToCp1251("Первая строка"), utf8ToCp1251("вторая"), utf8ToCp1251("третья")};
  }

  // ContinueUpdate with the given way of leaving the window; its result.
  bool confirm(const std::function<void()>& leave) {
    bool result = true;
    WhileModal(
        readme(), [&] { result = readme().ContinueUpdate(u"файла "_qs, u"/home/user/Upd/new.up"_qs, u"1.05"_qs, threeLines()); },
        [&] {
          leave();
          QVERIFY(!readme().isVisible());  // left by the user's act, not cancelled by WhileModal
        });
    return result;
  }

  // "Обновление" with the package: the private directory "micro" beside it
  // when one is asked for, the readme confirmed; what the readme window
  // showed and the message boxes that came up, with their icons.
  struct UpdateSeen {
    QStringList readme;
    QStringList messages;
    QList<QMessageBox::Icon> icons;
  };
  UpdateSeen updateFrom(const QString& package) {
    UpdateSeen seen;
    ModalDriver driver([&](QWidget& modal) {
      if (&modal == &getDir()) {
        getDir().Edit1->setText(QFileInfo(package).path() + u"/micro"_qs);
        QTest::mouseClick(getDir().Button1, Qt::LeftButton);
      } else if (auto* files = qobject_cast<QFileDialog*>(&modal)) {
        // selectFile leaves the name box alone once it has the focus, so the
        // name is typed into the box as a user would.
        files->selectFile(package);
        if (auto* name = files->findChild<QLineEdit*>(u"fileNameEdit"_qs)) name->setText(package);
        QMetaObject::invokeMethod(files, "accept");
      } else if (&modal == &readme()) {
        seen.readme << readme().lbFile->text() << readme().lbV1->text() << readme().lbV2->text()
                    << readme().Memo1->toPlainText();
        QTest::mouseClick(readme().Button1, Qt::LeftButton);
      } else if (auto* box = qobject_cast<QMessageBox*>(&modal)) {
        seen.messages << box->text();
        seen.icons << box->icon();
        box->done(QMessageBox::Ok);
      }
    });
    QTest::mouseClick(settingsWindow().Button1, Qt::LeftButton);
    return seen;
  }

  QString firstTerm() { return fromCp1251(program().catalogue.St1.textAt(0, 0)); }

 private Q_SLOTS:
  void init() { running_ = std::make_unique<RunningProgram>(); }
  void cleanup() { running_.reset(); }

  void readmeShowsFileVersionsAndText() {
    bool shown = false;
    WhileModal(
        readme(),
        [&] { readme().ContinueUpdate(u"файла "_qs, u"/home/user/Upd/new.up"_qs, u"1.05"_qs, threeLines()); },
        [&] {
          shown = true;
          QCOMPARE(readme().windowTitle(), u"Информация"_qs);
          QCOMPARE(readme().lbFile->text(), u"файла new.up"_qs);
          QCOMPARE(readme().lbV1->text(), u"1.01"_qs);
          QCOMPARE(readme().lbV2->text(), u"1.05"_qs);
          QCOMPARE(readme().Memo1->toPlainText(), u"Первая строка\nвторая\nтретья"_qs);
          QCOMPARE(readme().focusWidget(), readme().Button1);
        });
    QVERIFY(shown);
  }

  void readmeDeclinesByEscCancelAndClosing() {
    QVERIFY(!confirm([&] { QTest::keyClick(readme().Memo1, Qt::Key_Escape); }));
    QVERIFY(!confirm([&] { QTest::mouseClick(readme().Button2, Qt::LeftButton); }));
    QVERIFY(!confirm([&] { readme().close(); }));
    QVERIFY(confirm([&] { QTest::mouseClick(readme().Button1, Qt::LeftButton); }));
  }

  void directoryChooserComesBackUntilAUsableFolder() {
    QVERIFY(getDir().Edit1->text().endsWith(u"/micro/"_qs));
    TempDir place;
    writeFile(place.file(u"blocker"_qs), "a file, not a folder");
    int shows = 0;
    int result = -1;
    ModalDriver driver([&](QWidget& modal) {
      if (&modal != &getDir()) return;
      ++shows;
      getDir().Edit1->setText(shows == 1 ? place.file(u"blocker/sub"_qs) : place.file(u"Work"_qs));
      QTest::mouseClick(getDir().Button1, Qt::LeftButton);
    });
    result = getDir().GetDir();
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(shows, 2);
    QCOMPARE(program().store.settings.PrivateDir, place.file(u"Work/"_qs));
    QVERIFY(QDir(place.file(u"Work/tmp"_qs)).exists());
  }

  // Enter in "Обновление" opens the chooser: the release of that key, whose
  // press the chooser never saw, doesn't choose before the user typed.
  void directoryChooserTakesOnlyAnEnterPressedInIt() {
    TempDir place;
    bool stayed = false;
    int result = -1;
    QVERIFY(WhileModal(getDir(), [&] { result = getDir().GetDir(); }, [&] {
      getDir().Edit1->setText(place.file(u"Work"_qs));
      QTest::keyRelease(getDir().Edit1, Qt::Key_Return);
      stayed = getDir().isVisible();
      QTest::keyClick(getDir().Edit1, Qt::Key_Return);
    }));
    QVERIFY(stayed);
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(program().store.settings.PrivateDir, place.file(u"Work/"_qs));
  }

  // The tree never reads a file (/proc/kmsg, a named pipe would block a
  // reader for ever): a file's type comes from its attributes alone. The text changes only by the user's hand: not when the
  // folder chosen in the tree goes away while the chooser is closed.
  void directoryChooserListsFoldersWithoutReadingFilesAndKeepsItsText() {
    TempDir place;
    QVERIFY(QDir().mkpath(place.file(u"chosen"_qs)));
    QVERIFY(QDir().mkpath(place.file(u"zeta"_qs)));
    QCOMPARE(::mkfifo(QFile::encodeName(place.file(u"pipe"_qs)).constData(), 0600), 0);
    auto* folders = qobject_cast<QFileSystemModel*>(getDir().DirectoryListBox1->model());
    QVERIFY(folders);
    const QString parent = QDir::cleanPath(place.path());
    auto row = [&](const QString& name) {
      const QModelIndex at = folders->index(parent);
      for (int r = 0; r < folders->rowCount(at); ++r)
        if (folders->fileName(folders->index(r, 0, at)) == name) return folders->index(r, 0, at);
      return QModelIndex();
    };
    getDir().Edit1->setText(place.path());
    bool sawFolders = false;
    QVERIFY(WhileModal(getDir(), [&] { getDir().GetDir(); }, [&] {
      sawFolders = QTest::qWaitFor([&] { return row(u"zeta"_qs).isValid() && row(u"chosen"_qs).isValid(); }, 5000);
      if (!sawFolders) return;
      QTreeView& tree = *getDir().DirectoryListBox1;
      // The model sorts its rows after they arrive: a click can land on a row
      // that moves under it, so the user clicks until the folder is the one chosen.
      const auto clickedChosen = [&] {
        tree.scrollTo(row(u"chosen"_qs));
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualRect(row(u"chosen"_qs)).center());
        return QTest::qWaitFor([&] { return tree.currentIndex() == row(u"chosen"_qs); }, 200);
      };
      for (int click = 0; click < 10 && !clickedChosen(); ++click) {
      }
      QTest::mouseClick(getDir().Button1, Qt::LeftButton);
    }));
    QVERIFY(sawFolders);
    QVERIFY(!row(u"pipe"_qs).isValid());
    // A picture under a name without extension: only its bytes would tell.
    writeFile(place.file(u"picture"_qs), std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16));
    QCOMPARE(folders->iconProvider()->type(QFileInfo(place.file(u"picture"_qs))), u"Файл"_qs);
    const QString chosen = place.file(u"chosen/"_qs);
    QCOMPARE(getDir().Edit1->text(), chosen);

    QVERIFY(QDir(chosen).removeRecursively());
    QTRY_VERIFY(!row(u"chosen"_qs).isValid());
    QCOMPARE(getDir().Edit1->text(), chosen);
  }

  void directoryChooserCancelChangesNothing() {
    int result = -1;
    QVERIFY(WhileModal(getDir(), [&] { result = getDir().GetDir(); }, [&] {
      QTest::mouseClick(getDir().Button2, Qt::LeftButton);
      QVERIFY(!getDir().isVisible());  // closed by the button, not by WhileModal
    }));
    QCOMPARE(result, int(QDialog::Rejected));
    QVERIFY(program().store.settings.PrivateDir.isEmpty());
  }

  // The whole way: "Обновление" chooses a private directory, a package, shows
  // its readme, installs it (the overlay now gives the new element.txt, the
  // dictionary its new terms at once), and "Деинсталяция" goes back to
  // data.dat alone.
  void settingsWindowInstallsAndRemovesAnUpdate() {
    TempDir place;
    const QString package = place.file(u"fix.up"_qs);
    const QString oldTerm = firstTerm();
    WritePackage(package, 0x00010005,
                 {{u"Element.TXT"_qs, QByteArray("replaced\r\n"), QDateTime::currentDateTime()},
                  {u"dict.txt"_qs, QByteArray::fromStdString(utf8ToCp1251("ВЧ\\Высокая частота\r\n")),
                   QDateTime::currentDateTime()}},
                 utf8ToCp1251("Исправлено"));
    const UpdateSeen seen = updateFrom(package);
    QCOMPARE(seen.readme, QStringList({u"файла fix.up"_qs, u"1.01"_qs, u"1.05"_qs, u"Исправлено"_qs}));
    QCOMPARE(seen.messages, QStringList({u"Обновление завершено"_qs}));
    QVERIFY(program().store.OverlayContainer() != nullptr);
    QCOMPARE(program().store.Container().LoadBytes(u"element.txt"_qs), QByteArray("replaced\r\n"));
    QCOMPARE(VersionText(program().store.settings.UpdateVersion), u"1.05"_qs);
    QCOMPARE(firstTerm(), u"ВЧ"_qs);

    QTest::mouseClick(settingsWindow().Button2, Qt::LeftButton);
    QVERIFY(program().store.OverlayContainer() == nullptr);
    QVERIFY(program().store.settings.PrivateDir.isEmpty());
    QVERIFY(!QDir(place.file(u"micro"_qs)).exists());
    QVERIFY(program().store.Container().LoadBytes(u"element.txt"_qs) != QByteArray("replaced\r\n"));
    QCOMPARE(firstTerm(), oldTerm);
    QVERIFY(settingsWindow().Button2->isEnabled());
  }

  // An unknown format version is a notice, not an error.
  void packageOfAnotherVersionIsTold() {
    TempDir place;
    const QString package = place.file(u"future.up"_qs);
    WritePackage(package, 0x00010005, {{u"a.txt"_qs, QByteArray("a"), QDateTime::currentDateTime()}}, {});
    QFile file(package);
    QVERIFY(file.open(QIODevice::ReadWrite));
    file.seek(5);
    file.write("\x02", 1);
    file.close();
    const UpdateSeen seen = updateFrom(package);
    QCOMPARE(seen.messages, QStringList({u"Неверная версия файла "_qs + package}));
    QCOMPARE(seen.icons, QList<QMessageBox::Icon>({QMessageBox::Information}));
  }

  // A long package name is cut in the middle: the window is no wider than
  // with a short one, so it stays on the screen.
  void readmeFitsALongFileNameOnTheScreen() {
    auto widthWith = [&](const QString& name) {
      int width = 0;
      WhileModal(
          readme(), [&] { readme().ContinueUpdate(u"файла "_qs, u"/home/user/"_qs + name, u"1.05"_qs, threeLines()); },
          [&] { width = readme().frameGeometry().width(); });
      return width;
    };
    const int usual = widthWith(u"new.up"_qs);
    QVERIFY(usual > 0);
    QCOMPARE(readme().lbFile->toolTip(), QString());
    const QString name = QString(114, u'д') + u".up"_qs;
    QCOMPARE(widthWith(name), usual);
    QVERIFY(readme().lbFile->text().contains(u"…"_qs));
    QVERIFY(readme().lbFile->text().endsWith(u".up"_qs));
    QCOMPARE(readme().lbFile->toolTip(), u"файла "_qs + name);
  }

  void menusOpenTheSettingsWindow() {
    TF1& categories = *program().windows.F1;
    QCOMPARE(categories.N16->text(), u"Настройка"_qs);
    QCOMPARE(categories.N17->text(), u"Обновление"_qs);
    for (QAction* item : {categories.N16, categories.N17}) {
      bool opened = false;
      WhileModal(settingsWindow(), [&] { item->trigger(); }, [&] {
        opened = true;
        QCOMPARE(settingsWindow().windowTitle(), u"Настройка"_qs);
        QTest::mouseClick(settingsWindow().Button3, Qt::LeftButton);
        QVERIFY(!settingsWindow().isVisible());
      });
      QVERIFY(opened);
    }
  }
};

}  // namespace chipdex::test

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  chipdex::test::UpdateWindowsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "update_windows_test.moc"
