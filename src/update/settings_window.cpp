// TfmSettings: the settings window.
#include "update/settings_window.h"

#include "layout/named_fonts.h"
#include "shell/data_module.h"
#include "shell/error_report.h"
#include "shell/window_fitting.h"
#include "store/data_store.h"
#include "update/directory_window.h"
#include "update/update_window.h"

#include <QFrame>
#include <QPushButton>
#include <QVBoxLayout>

namespace chipdex {

TfmSettings::TfmSettings(DataStore& store, TForm2& dataModule, TfmGetDir& getDir, TfmUpdate& update, QWidget* parent)
    : QDialog(parent), store_(store), dataModule_(dataModule), getDir_(getDir), update_(update) {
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
  // Update and uninstall run inside Guarded; closing needs no such wrapper.
  connect(Button1, &QPushButton::clicked, this, [this] { Guarded([this] { Button1Click(); }); });
  connect(Button2, &QPushButton::clicked, this, [this] { Guarded([this] { Button2Click(); }); });
  connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Panel1);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TfmSettings::FormCreate() { FitFormToScreen(*this); }

void TfmSettings::reopenData() {
  LoadSettings(store_.settings);
  store_.OpenOverlay();
  dataModule_.LoadLists();
}

void TfmSettings::Button1Click() {
  // The folder chooser appears only when no private directory is set. Cancelling it leaves the
  // overlay open and nothing changed.
  if (store_.settings.PrivateDir.isEmpty() && getDir_.GetDir() != QDialog::Accepted) return;
  // The overlay stays closed for the whole update and is reopened on both the success path and the
  // failure path.
  store_.CloseOverlay();
  try {
    update_.UpdateFrom1File();
  } catch (...) {
    // The overlay comes back even when the update failed; the update's error
    // is the one the user sees.
    try {
      // A failure while reopening is swallowed, so the exception the user sees is still the
      // update's own.
      reopenData();
    } catch (const std::exception&) {
    }
    throw;
  }
  reopenData();
}

void TfmSettings::Button2Click() {
  Button2->setEnabled(false);
  store_.CloseOverlay();
  // Unlike reopenData, this reloads the settings and the lists but leaves the overlay closed.
  ResetUpdateState(store_.settings);
  LoadSettings(store_.settings);
  Button2->setEnabled(true);
  // The lists are reloaded only after the reset settings have been loaded.
  dataModule_.LoadLists();
}

void TfmSettings::Button3Click() { accept(); }

}  // namespace chipdex
