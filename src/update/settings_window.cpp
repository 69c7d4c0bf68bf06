// TfmSettings: the settings window.
#include "update/settings_window.h"

#include "app/program.h"
#include "layout/named_fonts.h"
#include "shell/error_report.h"
#include "shell/window_fitting.h"
#include "update/directory_window.h"
#include "update/update_window.h"

#include <QFrame>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace chipdex {

// The help topic of this window.
constexpr char kSettingsHelpTopic[] = "settings";

TfmSettings::TfmSettings(Program& program, TfmGetDir& getDir, TfmUpdate& update, QWidget* parent)
    : QDialog(parent), program_(program), getDir_(getDir), update_(update) {
  setWindowTitle(QStringLiteral("Настройка"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFont(SystemFont(13));

  Panel1 = new QFrame(this);
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Button1 = new QPushButton(QStringLiteral("Обновление"), Panel1);
  Button2 = new QPushButton(QStringLiteral("Деинсталяция"), Panel1);
  Button3 = new QPushButton(QStringLiteral("Закрыть"), Panel1);
  auto* buttons = new QVBoxLayout(Panel1);
  for (QPushButton* button : {Button1, Button2, Button3}) {
    button->setFixedSize(220, 30);
    buttons->addWidget(button);
  }
  connect(Button1, &QPushButton::clicked, this, [this] { Guarded([this] { Button1Click(); }); });
  connect(Button2, &QPushButton::clicked, this, [this] { Guarded([this] { Button2Click(); }); });
  connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Panel1);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TfmSettings::FormCreate() { FitFormToScreen(*this); }

void TfmSettings::reopenData() {
  LoadSettings(program_.store.settings);
  program_.store.OpenOverlay();
  reloadLists();
}

void TfmSettings::reloadLists() { LoadCatalogueLists(program_.Files(), program_.catalogue); }

void TfmSettings::Button1Click() {
  if (program_.store.settings.PrivateDir.isEmpty() && getDir_.GetDir() != QDialog::Accepted) return;
  program_.store.CloseOverlay();
  try {
    update_.UpdateFrom1File();
  } catch (...) {
    // The overlay comes back even when the update failed; the update's error
    // is the one the user sees.
    try {
      reopenData();
    } catch (const std::exception&) {
    }
    throw;
  }
  reopenData();
}

void TfmSettings::Button2Click() {
  Button2->setEnabled(false);
  program_.store.CloseOverlay();
  ResetUpdateState(program_.store.settings);
  LoadSettings(program_.store.settings);
  Button2->setEnabled(true);
  reloadLists();
}

void TfmSettings::Button3Click() { accept(); }

void TfmSettings::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    Guarded([this] { program_.ShowHelp(QLatin1String(kSettingsHelpTopic)); });
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace chipdex
