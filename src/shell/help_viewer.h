#pragma once
// The help viewer: a window showing the help document that lies beside the
// program, opened at a topic (an anchor of the document). The document's
// browser is built when help is first asked for, not at start-up.

#include <QString>
#include <QWidget>

class QTextBrowser;

namespace chipdex {

// The help document beside the program, and its starting topic.
inline constexpr char kHelpFileName[] = "chipdex-help.html";
inline constexpr char kHelpStartTopic[] = "so";

class HelpViewer : public QWidget {
  Q_OBJECT
 public:
  // helpFile: data directory + the help document's name.
  explicit HelpViewer(QString helpFile);

  // Shows the document at the topic. "Файл %s не существует" when the
  // document isn't there.
  void ShowTopic(const QString& topic);
  // Closes the viewer (the end of the program).
  void Quit();

  // The topic last shown; empty before any.
  QString CurrentTopic() const;

 private:
  QTextBrowser& browser();

  QString helpFile_;
  QTextBrowser* browser_ = nullptr;
};

}  // namespace chipdex
