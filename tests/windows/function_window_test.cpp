// The search by function, driven as a user drives it from the category window
// and the element window on the small catalogue of 17 categories.
#include "window_test_support.h"

#include "app/category_window.h"
#include "core/text_encoding.h"
#include "element/element_window.h"
#include "functions/function_results.h"
#include "functions/function_window.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>

namespace chipdex::test {

using namespace Qt::StringLiterals;

namespace {

// Category 3 with a table of its own, its chips in the element list.
std::vector<Member> catalogueWithRadioChips() {
  std::vector<Member> members = seventeenCategories();
  std::vector<std::string> heading;
  for (int k = 0; k <= 16; ++k) {
    const std::string title = "Категория " + std::to_string(k);
    heading.push_back(k == 3                 ? "rad\\-\\1\\" + title + "\\8\\1,2;12,13.14#,"
                      : k == 7 || k == 11 ? "pw\\-\\2\\" + title + "\\6\\1,2;21,"
                                          : "tv1\\-\\1\\" + title + "\\8\\1,2;12,13.14#,");
  }
  setMember(members, textMember(u"tabhead.txt"_s, heading));
  setMember(members, textMember(u"rad.txt"_s, {"Тип\\Фирма\\Функции\\U\\I\\F\\p\\n",
                                                "TA7680AP\\Toshiba\\УПЧИ и канал звука PAL/NTSC\\9\\1\\2\\\\",
                                                "TDA4650\\Philips\\Многосистемный декодер PAL/SECAM/NTSC\\5\\1\\2\\\\",
                                                "LA7680\\Sanyo\\Процессор PAL/NTSC: декодер цветности\\9\\1\\2\\\\"}));
  setMember(members, textMember(u"element.txt"_s,
                                {"KA2101\\1\\3\\\\sip9.$bka2101.\\", "LA7155\\0\\\\\\dip24..\\", "LA7680\\3\\\\\\\\",
                                 "LA7910\\1\\\\\\\\", "STR50103\\2\\\\2.1\\to220.bstr.sstr\\", "TA7680AP\\3\\\\\\\\",
                                 "TDA4650\\3\\\\\\\\", "TDA8362\\1\\0\\1.1,2.2\\dip52.#btda8362.stda8362\\Один#два%три",
                                 "TDA8366\\1\\0\\1.2\\dip52..\\"}));
  return members;
}

// Types the text as key presses (QTest::keyClicks takes Latin-1 letters only).
void typeText(QWidget* widget, const QString& text) {
  for (const QChar letter : text)
    QTest::sendKeyEvent(QTest::Click, widget, static_cast<Qt::Key>(letter.toUpper().unicode()), QString(letter),
                        Qt::NoModifier);
}

}  // namespace

class FunctionWindowTest : public RunningProgramTest {
  Q_OBJECT

  TFfunction& search() { return *program().windows.Ffunction; }

  QStringList listedNames() {
    QStringList names;
    const QAbstractItemModel& model = *search().lvChips->model();
    for (int row = 0; row < model.rowCount(); ++row) names << model.index(row, 0).data().toString();
    return names;
  }

 private Q_SLOTS:
  void init() { StartProgram(catalogueWithRadioChips()); }
  void cleanup() { running_.reset(); }

  void typingNarrowsTheListAndEnterOpensTheChipInItsCategory() {
    const MessageBoxCatcher messages;
    QStringList afterLetter, afterWord, afterTwoWords;
    const auto typeWords = [&] {
      typeText(search().edWords, u"д"_s);
      afterLetter = listedNames();
      typeText(search().edWords, u"екод"_s);
      afterWord = listedNames();
      typeText(search().edWords, u" PAL"_s);
      afterTwoWords = listedNames();
      QTest::keyClick(search().edWords, Qt::Key_Down);
      QTest::keyClick(search().edWords, Qt::Key_Return);
    };
    QString caption;
    int category = -1;
    QString rowName;
    const auto inspectElement = [&] {
      caption = element().windowTitle();
      category = program().element.CurrentCategory;
      const StringGrid& table = program().element.Stb;
      rowName = fromCp1251(table.textAt(0, table.row()));
      QCOMPARE(element().ActivePageIndex(), ElementPage::tnTable);
    };
    // The window manager activates the element window once it is shown.
    const auto elementShowsTheChip = [this] {
      if (element().isVisible() && program().forms.ActiveForm() != &element()) element().activateWindow();
      return program().forms.ActiveForm() == &element() && element().windowTitle().startsWith(u"TDA8362"_s);
    };
    bool searched = false;
    QVERIFY(WhileModal(
        element(),
        [&] { searched = WhileModal(search(), [&] { categories().NFunction->trigger(); }, typeWords); },
        inspectElement, elementShowsTheChip));
    QVERIFY(searched);

    // "д" finds every decoder and more, "декод" the decoders, "декод pal"
    // those of PAL: TDA8362 of the 14 categories sharing its table first, as
    // "PAL" follows "Декодер" there. Down chose the second row: category 1.
    QVERIFY(afterLetter.contains(u"TDA8366"_s));
    QVERIFY(afterWord.size() <= afterLetter.size());
    QVERIFY(afterWord.contains(u"TDA8366"_s));
    QCOMPARE(afterTwoWords.size(), 14 + 2);
    QCOMPARE(afterTwoWords.mid(0, 14), QStringList(14, u"TDA8362"_s));
    QCOMPARE(afterTwoWords.mid(14), QStringList({u"TDA4650"_s, u"LA7680"_s}));
    QCOMPARE(category, 1);
    QCOMPARE(rowName, u"TDA8362"_s);
    QCOMPARE(caption, u"TDA8362 -  Категория 1"_s);
    QCOMPARE(messages.texts, QStringList());
  }

  // Coming back from the search, the element window is activated again: the
  // chip shown stays, whether one was chosen or the search was left.
  void ctrlFInTheElementWindowShowsTheChosenChip() {
    onTable([this] {
      const StringGrid& table = program().element.Stb;
      const auto backInElementWindow = [this] {
        element().activateWindow();
        QTRY_COMPARE(program().forms.ActiveForm(), &element());
      };
      const auto ctrlF = [this] { QTest::keyClick(&element(), Qt::Key_F, Qt::ControlModifier); };
      // Its activation is told, so that coming back keeps the element window's table.
      QSignalSpy activated(&search(), &TFfunction::formActivated);
      QVERIFY(WhileModal(search(), ctrlF, [this] {
        typeText(search().edWords, u"упчи"_s);
        QCOMPARE(listedNames(), QStringList({u"TA7680AP"_s}));
        QTest::keyClick(search().lvChips, Qt::Key_Return);
      }));
      QCOMPARE(activated.count(), 1);
      backInElementWindow();
      QCOMPARE(program().element.CurrentCategory, 3);
      QCOMPARE(fromCp1251(table.textAt(0, table.row())), u"TA7680AP"_s);
      QCOMPARE(element().windowTitle(), u"TA7680AP -  Категория 3"_s);

      QVERIFY(WhileModal(search(), ctrlF, [this] {
        QTest::keyClick(search().edWords, Qt::Key_Escape);
        QVERIFY(!search().isVisible());
      }));
      backInElementWindow();
      QCOMPARE(fromCp1251(table.textAt(0, table.row())), u"TA7680AP"_s);
    });
  }
};

}  // namespace chipdex::test

QTEST_MAIN(chipdex::test::FunctionWindowTest)
#include "function_window_test.moc"
