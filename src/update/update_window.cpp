// TfmUpdate: the file dialog and the update from one package file.
#include "update/update_window.h"

#include "shell/window_control.h"
#include "store/settings.h"
#include "update/package_install.h"
#include "update/readme_window.h"

#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QTreeView>

namespace chipdex {

TfmUpdate::TfmUpdate(Settings& settings, TfmReadme& readme) : settings_(settings), readme_(readme) {
  setWindowTitle(QStringLiteral("Обновление информации"));
}

QFileDialog& TfmUpdate::packageDialog() {
  if (OD1) return *OD1;
  OD1 = new QFileDialog(this, QStringLiteral("Открыть"));
  OD1->setNameFilters({QStringLiteral("Файлы обновления (*.up)"), QStringLiteral("Все файлы (*.*)")});
  OD1->setDefaultSuffix(QStringLiteral("up"));
  OD1->setFileMode(QFileDialog::ExistingFile);
  OD1->setAcceptMode(QFileDialog::AcceptOpen);
  // The Qt-drawn dialog is required because the "treeView" child looked up below exists only in
  // that form; a native dialog would skip the column setup.
  OD1->setOption(QFileDialog::DontUseNativeDialog);
  OD1->setViewMode(QFileDialog::Detail);
  // Size, type and date take the width their texts need; the name the rest.
  if (auto* details = OD1->findChild<QTreeView*>(QStringLiteral("treeView"))) {
    details->header()->setStretchLastSection(false);
    details->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    details->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  }
  OD1->resize(720, 440);
  return *OD1;
}

void TfmUpdate::FormCreate() { LoadSettings(settings_); }

void TfmUpdate::UpdateFrom1File() {
  // The dialog shows over the window that asked, centred on it.
  QFileDialog& dialog = packageDialog();
  // With no active window the dialog opens without KeepAbove.
  if (QWidget* asking = QApplication::activeWindow()) KeepAbove(dialog, *asking);
  // Cancelling, or accepting with no file selected, ends the update before anything is read.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const QString packageFile = dialog.selectedFiles().front();
  bool installed = false;
  try {
    // The busy cursor lives only inside the try block, so it is already gone when the version
    // notice below appears.
    WaitCursor busy;
    // The lambda pops the wait cursor for the readme confirmation and pushes it again afterwards,
    // which leaves the cursor stack as WaitCursor set it. Its bool return is the user's answer.
    installed = UpdateFromPackage(settings_, packageFile,
                                  [&](const QString& versionText, std::vector<std::string> readme) {
                                    // The confirmation is no busy time.
                                    QApplication::restoreOverrideCursor();
                                    const bool confirmed = readme_.ContinueUpdate(QStringLiteral("файла "), packageFile,
                                                                                  versionText, std::move(readme));
                                    QApplication::setOverrideCursor(Qt::WaitCursor);
                                    return confirmed;
                                  });
  } catch (const EPackageVersion& notice) {
    QMessageBox::information(QApplication::activeWindow(), QApplication::applicationDisplayName(),
                             QString::fromUtf8(notice.what()));
    return;
  }
  // The completion box appears only when UpdateFromPackage returned true.
  if (installed)
    QMessageBox::information(QApplication::activeWindow(), QApplication::applicationDisplayName(),
                             QStringLiteral("Обновление завершено"));
}

}  // namespace chipdex
