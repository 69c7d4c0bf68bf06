#pragma once
// TfmGetDir: the working-directory chooser, a fixed dialog with the path in a
// text field and a folder tree (on Linux the tree takes the place of the drive
// and folder lists). GetDir makes the chosen folder the private directory.

#include <QDialog>

#include <memory>

class QAbstractFileIconProvider;
class QFileSystemModel;
class QLineEdit;
class QPushButton;
class QTreeView;

namespace chipdex {

struct Settings;

class TfmGetDir : public QDialog {
  Q_OBJECT
 public:
  explicit TfmGetDir(Settings& settings, QWidget* parent = nullptr);
  ~TfmGetDir() override;

  void FormCreate();
  // Shows the dialog until the user gives a folder that exists or can be
  // created, or cancels; with OK the folder is the private directory, saved
  // in the settings and with its "tmp/" made.
  int GetDir();
  // The folder chosen in the tree goes into Edit1.
  void DirectoryListBox1Change();

  // "micro/" in the user's home folder: where Edit1 starts.
  static QString DefaultPath();

  QLineEdit* Edit1;
  QTreeView* DirectoryListBox1;
  QPushButton* Button1;
  QPushButton* Button2;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Opens the tree at the folder of Edit1, or its nearest existing parent.
  void showPathInTree();

  Settings& settings_;
  // Declared before the model, which uses it until the model goes.
  std::unique_ptr<QAbstractFileIconProvider> iconProvider_;
  QFileSystemModel* folders_;
  // The tree follows Edit1 while the folders load, until the user picks one.
  bool followEdit_ = false;
  // Edit1 received the press of the Enter key now being released.
  bool enterPressed_ = false;
  // The model is taking away rows of folders that vanished.
  bool foldersChanging_ = false;
};

}  // namespace chipdex
