#pragma once
// TFAbout: the about window, a fixed modal dialog with the title, a short
// description of the reference book, a picture and the credits.

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace chipdex {

class TFAbout : public QDialog {
  Q_OBJECT
 public:
  explicit TFAbout(QWidget* parent = nullptr);

  QPlainTextEdit* Memo1;
  QLabel* Image1;
  QPushButton* Button1;
};

}  // namespace chipdex
