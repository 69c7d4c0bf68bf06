#include "shell/help_viewer.h"

#include "core/error.h"

#include <QApplication>
#include <QFileInfo>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

namespace chipdex {

HelpViewer::HelpViewer(QString helpFile) : helpFile_(std::move(helpFile)) {
  setWindowTitle(QStringLiteral("Чипдекс: помощь"));
  // Esc closes the viewer, as it closes the program's other windows.
  connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    resize(std::min(760, area.width()), area.height() * 4 / 5);
    move(area.center() - rect().center());
  }
}

QTextBrowser& HelpViewer::browser() {
  if (!browser_) {
    browser_ = new QTextBrowser(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    browser_->setOpenExternalLinks(true);
  }
  return *browser_;
}

QString HelpViewer::CurrentTopic() const { return browser_ ? browser_->source().fragment() : QString(); }

void HelpViewer::ShowTopic(const QString& topic) {
  if (!QFileInfo::exists(helpFile_))
    throw Error(formatMessage("Файл %s не существует", helpFile_.toStdString()));
  QUrl url = QUrl::fromLocalFile(helpFile_);
  url.setFragment(topic);
  // The document is read once; another topic of it only scrolls.
  browser().setSource(url);
  browser_->scrollToAnchor(topic);
  // Above a window that blocks the others (a dialog) the viewer belongs to it,
  // so that it takes the keyboard and the mouse too.
  const QWidget* modal = QApplication::activeModalWidget();
  winId();
  windowHandle()->setTransientParent(modal && modal->windowModality() == Qt::ApplicationModal
                                         ? modal->windowHandle()
                                         : nullptr);
  show();
  raise();
  activateWindow();
}

void HelpViewer::Quit() { close(); }

}  // namespace chipdex
