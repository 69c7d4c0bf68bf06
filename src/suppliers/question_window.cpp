// TForm6: the question window of the buy page.
#include "suppliers/question_window.h"

#include "layout/named_fonts.h"
#include "shell/error_report.h"
#include "shell/window_control.h"
#include "shell/window_fitting.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace chipdex {

namespace {

QLabel* centredLabel(const char* text, QWidget* parent) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  label->setAlignment(Qt::AlignCenter);
  return label;
}

}  // namespace

TForm6::TForm6() {
  // No border icons: the question is answered with a button (or Esc).
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
  setFont(SystemFont(15));
  Label1 = centredLabel("Сведения о выбранном элементе", this);
  Label2 = centredLabel("отсутствуют в прайс-листах фирм.", this);
  Label3 = centredLabel("Вывести весь список фирм ?", this);
  Button1 = new QPushButton(QStringLiteral("Вывести"), this);
  Button2 = new QPushButton(QStringLiteral("Отмена"), this);
  // As the default button, "Вывести" is what Enter chooses.
  Button1->setDefault(true);
  connect(Button1, &QPushButton::clicked, this, [this] { Guarded([this] { Button1Click(); }); });
  connect(Button2, &QPushButton::clicked, this, [this] { Guarded([this] { Button2Click(); }); });

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 12, 16, 12);
  layout->addWidget(Label1);
  layout->addWidget(Label2);
  layout->addSpacing(8);
  layout->addWidget(Label3);
  layout->addSpacing(8);
  layout->addLayout(buttons);
  setMinimumWidth(320);
  // The dialog takes its layout's size, and the 320-pixel minimum keeps the short labels from
  // narrowing it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  FitFormToScreen(*this);
}

bool TForm6::Ask(QWidget& owner, const std::function<void()>& goBack) {
  setWindowTitle(owner.windowTitle());
  // Only Button1Click sets answer_, so "Отмена", Esc or closing the window leave it false;
  // resetting it here keeps an earlier yes from carrying over to this question.
  answer_ = false;
  // goBack runs here, before the dialog is centred and shown.
  goBack();
  CentreOnScreen(*this);
  ShowModalOver(*this, owner);
  // The result is answer_ as it stands once ShowModalOver has returned.
  return answer_;
}

void TForm6::Button1Click() {
  answer_ = true;
  close();
}

void TForm6::Button2Click() { close(); }

}  // namespace chipdex
