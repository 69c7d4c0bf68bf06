#pragma once
// TfmReadme: the confirmation window of an update, with the package's file
// name, the installed and the package's data versions, and its readme text.

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace chipdex {

class KeyPreview;
struct Settings;

class TfmReadme : public QDialog {
  Q_OBJECT
 public:
  explicit TfmReadme(const Settings& settings, QWidget* parent = nullptr);
  ~TfmReadme() override;

  void FormCreate();
  // Fills the window (the prefix is "файла "; the readme lines are code page
  // 1251) and shows it modally; true when the user chose "Продолжить".
  bool ContinueUpdate(const QString& prefix, const QString& packageFile, const QString& versionText,
                      std::vector<std::string> readme);

  QLabel* Label1;
  QLabel* lbFile;
  QLabel* Label3;
  QLabel* lbV1;
  QLabel* Label4;
  QLabel* lbV2;
  QPlainTextEdit* Memo1;
  QPushButton* Button1;
  QPushButton* Button2;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // Esc closes the window (FormKeyDown).
  bool FormKeyDown(int key);
  // lbFile takes the text, cut to fit the top line.
  void showFileName(const QString& text);

  const Settings& settings_;
  std::unique_ptr<KeyPreview> keys_;
};

}  // namespace chipdex
