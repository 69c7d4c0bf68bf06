#pragma once
// The element window's buy page: the firms that sell the current chip (or all
// firms), the chosen firm's picture or video, its text and map, and the ways to
// its price list and to the extra information.

#include "suppliers/firm_list.h"

#include <QWidget>

#include <string>
#include <vector>

class QAction;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace chipdex {

class DataStore;
struct CatalogueData;
class FirmVideo;
class PictureBox;
struct ElementWindowPeers;

class BuyPage : public QWidget {
  Q_OBJECT
 public:
  // peers: the windows its buttons open.
  BuyPage(DataStore& store, const CatalogueData& catalogue, const ElementWindowPeers& peers, QWidget* parent);

  // The firm list: all firms, or the firms of the chip's references.
  void FillFirms(bool allFirms, const std::string& references = {});
  bool VideoPlaying() const;
  void StopVideo();
  // No firm of the list is chosen.
  bool NoFirmChosen() const;

  // Controls.
  QWidget* Panel5;
  PictureBox* Image2;
  QWidget* Panel8;
  FirmVideo* MP1;
  QPlainTextEdit* Memo1;
  QMenu* pmPrint;
  QAction* N10;
  QListWidget* Lfirma;
  QPushButton* btPrice;
  QPushButton* btCart;
  QPushButton* btAllFirms;
  QPushButton* btSivera;

  // 1 while the short information window shows the firm text.
  int Memo1Tag = 0;
  // Whether all firms are listed, the firm shown and the price list line to
  // open for it.
  bool AllFirmsMode = false;
  int FirmRow = 0;
  int PriceLine = 1;

 Q_SIGNALS:
  // The price list or the extra information opens: the next reload of the
  // element window keeps the firm list.
  void firmListKept();
  void printTextRequested(const QString& text);

 private:
  // Handlers.
  void LfirmaClick();
  void btPriceClick();
  void btCartClick();
  void btAllFirmsClick();
  void btSiveraClick();
  void Memo1DblClick();
  // "Печать" of the firm text: the text printed as one document.
  void N10Click();

  void ShowFirm(int firmRow);
  void ShowFirmPicture(const std::string& name);
  void showFirmButtons();
  // The firm list as wide as the longest firm name, within a third of the screen.
  void fitFirmListWidth();
  // No firm shown: no text, no picture, no button enabled.
  void showNoFirm();
  // The picture area shows the named picture (the placeholder when it can't
  // be loaded).
  void showFirmImage(const std::string& name);
  // The video can't be played: the placeholder picture and the message.
  void firmVideoFailed(const QString& message);
  // Centres the video panel at the video's own size in the picture area and
  // shows it.
  void placeFirmVideo(QSize videoSize);

  DataStore& store_;
  const CatalogueData& catalogue_;
  const ElementWindowPeers& peers_;
  // The entries of the firm list, in its order.
  std::vector<FirmEntry> firmEntries_;
  bool siveraShown_ = false;
  // The firm video last played.
  std::string firmVideo_;
};

}  // namespace chipdex
