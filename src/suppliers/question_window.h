#pragma once
// TForm6: the question window, asked when no firm is known for a chip: show the
// whole list of firms instead?

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;

namespace chipdex {

class TForm6 : public QDialog {
  Q_OBJECT
 public:
  TForm6();

  // Shows the window modally over the owner with the owner's caption; on
  // activation it runs goBack (the owner returns to its previous page). True
  // when the user chose "Вывести".
  bool Ask(QWidget& owner, const std::function<void()>& goBack);

  // "Вывести": the answer is yes.
  void Button1Click();
  // "Отмена".
  void Button2Click();

  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QPushButton* Button1;
  QPushButton* Button2;

 private:
  bool answer_ = false;
};

}  // namespace chipdex
