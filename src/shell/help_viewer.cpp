#include "shell/help_viewer.h"

#include "core/error.h"

#include <QApplication>
#include <QFileInfo>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace chipdex {

HelpViewer::HelpViewer(QString helpFile) : helpFile_(std::move(helpFile)), browser_(new QTextBrowser(this)) {
  setWindowTitle(QStringLiteral("Чипдекс: помощь"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(browser_);
  browser_->setOpenExternalLinks(true);
  // Esc closes the viewer, as it closes the program's other windows.
  connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    resize(std::min(760, area.width()), area.height() * 4 / 5);
    move(area.center() - rect().center());
  }
}

void HelpViewer::ShowTopic(const QString& topic) {
  if (!QFileInfo::exists(helpFile_))
    throw Error(formatMessage("Файл %s не существует", helpFile_.toStdString()));
  QUrl url = QUrl::fromLocalFile(helpFile_);
  url.setFragment(topic);
  if (browser_->source().adjusted(QUrl::RemoveFragment) != url.adjusted(QUrl::RemoveFragment))
    browser_->setSource(url);
  browser_->scrollToAnchor(topic);
  show();
  raise();
  activateWindow();
}

void HelpViewer::Quit() { close(); }

}  // namespace chipdex
