#pragma once
// TfmPreview: the preview of a printout, one page at a time reduced to fit,
// shown inside the print window over its settings panel, with buttons and
// arrow keys for the next and previous page. A click on the page opens it
// enlarged at 96 dpi.

#include "print/page_model.h"

#include <QFrame>
#include <QImage>
#include <QPointer>

#include <memory>

class QLabel;
class QToolButton;

namespace chipdex {

class PictureBox;
class TfmPrw2;
struct PrintState;
struct ZoomCursors;

class TfmPreview : public QFrame {
  Q_OBJECT
 public:
  // The job shown is the state's PrintPageList; a click on the page shows
  // it in the enlarged view.
  TfmPreview(PrintState& printing, const ZoomCursors& cursors, TfmPrw2& enlarged);

  // The creation step: out of sight until the first preview places it.
  void FormCreate();
  // Takes over the job (the state's PrintPageList) and shows its first
  // page, drawn on the page picture, covering the panel inside its window.
  void PreviewBitmap(std::unique_ptr<TPPages> job, QImage& pagePicture, QWidget& panel);
  // Shows page n (0-based).
  void SelectPage(int n);
  // Hides the preview, uncovering the panel again.
  void ClosePreview();

  bool FormKeyDown(QKeyEvent& key);
  void bt21Click();
  void bt22Click();
  void Image1MouseUp(QPoint position);

  int CurrentPage = 0;
  QLabel* Caption;
  QToolButton* CloseBox;
  QWidget* Client;
  QFrame* Shape1;
  QFrame* BShape;
  PictureBox* Image1;
  QToolButton* bt22;
  QToolButton* bt21;

 private:
  // Draws the current page on the page picture and shows its reduced copy.
  void showPage();
  int lastPage() const;

  PrintState& printing_;
  TfmPrw2& enlarged_;
  QImage* pagePicture_ = nullptr;  // not owned
  QPointer<QWidget> covered_;     // the panel the preview covers
};

}  // namespace chipdex
