// TFAbout: the about window.
#include "app/about_window.h"

#include "layout/named_fonts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace chipdex {

namespace {

// The description as separate pieces that the constructor joins into one paragraph, so the
// trailing blanks here matter: a piece ending in a blank is appended as it is, and any other piece
// gets one blank added before the next.
const char* const kDescription[] = {
    "      В справочник вошло более тысячи отечественных и ",
    "импортных микросхем: микросхемы блока цветности, ",
    "радиоканала, систем питания, узла разверток, цепей ",
    "коммутации и синхронизации, блоков дистанционного ",
    "управления, систем телетекста и спутникового ",
    "телевидения, систем управления двигателями ",
    "видеомагнитофонов, ",
    "аналого-цифровые и цифро-аналоговые",
    "преобразователи  и  т.д.",
};

// A chip in a package with its pins: the picture beside the description.
QPixmap chipPicture() {
  // A 96-pixel square. The leads are drawn first, six on each side at 12-pixel steps from y 18 to
  // 78, so the dark body drawn after them (x 24 to 72) covers their inner ends.
  QPixmap pixmap(96, 96);
  pixmap.fill(Qt::white);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::black, 2));
  for (int i = 0; i < 6; ++i) {
    const int y = 18 + i * 12;
    painter.drawLine(14, y, 24, y);
    painter.drawLine(72, y, 82, y);
  }
  painter.setBrush(QColor(40, 40, 48));
  painter.drawRoundedRect(QRect(24, 10, 48, 76), 3, 3);
  painter.setBrush(Qt::white);
  painter.drawEllipse(QPoint(48, 18), 4, 4);
  return pixmap;
}

}  // namespace

TFAbout::TFAbout(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("О программе"));
  // Only the title and close buttons appear. The size itself is fixed by the layout's SetFixedSize
  // at the end of the constructor.
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFont(SystemFont(13));
  QPalette silver = palette();
  silver.setColor(QPalette::Window, QColor(192, 192, 192));
  setPalette(silver);
  // Without auto-fill a plain widget does not paint the palette's Window colour, so the silver
  // would not show; the white panel below needs the same call.
  setAutoFillBackground(true);

  auto* panel = new QWidget(this);
  QPalette white = panel->palette();
  white.setColor(QPalette::Window, Qt::white);
  panel->setPalette(white);
  panel->setAutoFillBackground(true);

  auto* title = new QLabel(QStringLiteral("Чипдекс."), panel);
  title->setFont(SystemFont(20));
  // Bold is set on the font the 20-point system font produced, so both the size and the weight
  // apply.
  QFont titleFont = title->font();
  titleFont.setBold(true);
  title->setFont(titleFont);
  title->setAlignment(Qt::AlignCenter);

  Memo1 = new QPlainTextEdit(panel);
  // A centred, read-only field that wraps the lines as running text: the
  // first line's indent and the double blanks stay; a line that does not end
  // in a blank is joined to the next by one.
  QString description;
  for (const char* line : kDescription) {
    // For example, "аналого-цифровые и цифро-аналоговые" has no trailing blank, so one blank goes
    // before "преобразователи", while "радиоканала, систем питания, узла разверток, цепей " is
    // joined directly; the doubled blanks inside a piece are kept.
    if (!description.isEmpty() && !description.endsWith(QLatin1Char(' '))) description += QLatin1Char(' ');
    description += QString::fromUtf8(line);
  }
  Memo1->setPlainText(description);
  Memo1->setReadOnly(true);
  Memo1->setFrameShape(QFrame::NoFrame);
  Memo1->setWordWrapMode(QTextOption::WordWrap);
  // The field never takes the focus, so keys go to the dialog and Enter reaches the default ОК
  // button.
  Memo1->setFocusPolicy(Qt::NoFocus);
  // The default text option applies to every block of the document, so the whole description is
  // centred, not just the first line.
  QTextOption centred = Memo1->document()->defaultTextOption();
  centred.setAlignment(Qt::AlignHCenter);
  Memo1->document()->setDefaultTextOption(centred);
  Memo1->setMinimumSize(300, 130);

  Image1 = new QLabel(panel);
  Image1->setPixmap(chipPicture());
  Image1->setAlignment(Qt::AlignCenter);

  auto* credits = new QLabel(QStringLiteral("Справочник микросхем для теле- и видеоаппаратуры. Версия 1.0"), panel);
  credits->setAlignment(Qt::AlignCenter);
  credits->setWordWrap(true);

  auto* panelLayout = new QGridLayout(panel);
  panelLayout->addWidget(title, 0, 0, 1, 2);
  panelLayout->addWidget(Memo1, 1, 0);
  panelLayout->addWidget(Image1, 1, 1);
  panelLayout->addWidget(credits, 2, 0, 1, 2);

  Button1 = new QPushButton(QStringLiteral("ОК"), this);
  Button1->setDefault(true);
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(panel);
  layout->addWidget(Button1);
  // The dialog is held at its layout's size hint and cannot be resized by the user.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace chipdex
