// The element window's buy page: the firms that sell the current chip, the
// firm's picture or video, its text and map, its price list.
#include "element/buy_page.h"

#include "catalogue/catalogue_data.h"
#include "catalogue/catalogue_files.h"
#include "core/text_encoding.h"
#include "element/element_peers.h"
#include "layout/named_fonts.h"
#include "shell/error_report.h"
#include "shell/picture_box.h"
#include "shell/push_buttons.h"
#include "store/data_store.h"
#include "suppliers/firm_info_window.h"
#include "suppliers/firm_video.h"
#include "suppliers/price_window.h"
#include "suppliers/short_info_window.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace chipdex {

namespace {

}  // namespace

BuyPage::BuyPage(DataStore& store, const CatalogueData& catalogue, const ElementWindowPeers& peers,
                 QWidget* parent)
    : QWidget(parent), store_(store), catalogue_(catalogue), peers_(peers) {
  // The picture area: the firm picture centred, or the video panel centred at
  // the video's own size. It gives up some of its width where the firm list
  // needs it.
  Panel5 = new QWidget(this);
  Panel5->setMinimumSize(320, 271);
  Panel5->setMaximumSize(511, 271);
  Panel5->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  Image2 = new PictureBox(Panel5);
  Image2->setCenter(true);
  auto* picture = new QVBoxLayout(Panel5);
  picture->setContentsMargins(0, 0, 0, 0);
  picture->addWidget(Image2);
  Panel8 = new QWidget(Panel5);
  Panel8->hide();
  MP1 = new FirmVideo(*Panel8);
  connect(MP1, &FirmVideo::sizeKnown, this, [this](QSize size) { placeFirmVideo(size); });
  connect(MP1, &FirmVideo::failed, this, [this](const QString& message) { firmVideoFailed(message); });

  Memo1 = new QPlainTextEdit(this);
  Memo1->setReadOnly(true);
  QFont bold = SystemFont(17);
  bold.setBold(true);
  Memo1->setFont(bold);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QPalette grey = Memo1->palette();
  grey.setColor(QPalette::Base, QColor(212, 208, 200));
  grey.setColor(QPalette::Text, Qt::black);
  Memo1->setPalette(grey);
  Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
  pmPrint = new QMenu(this);
  N10 = pmPrint->addAction(QStringLiteral("Печать"));
  connect(N10, &QAction::triggered, this, [this] { Guarded([this] { N10Click(); }); });
  connect(Memo1, &QWidget::customContextMenuRequested, this,
          [this](QPoint at) { pmPrint->exec(Memo1->mapToGlobal(at)); });
  OnDoubleClick(*Memo1, [this] { Memo1DblClick(); });

  Lfirma = new QListWidget(this);
  Lfirma->setFont(SystemFont(13));
  // As wide as the longest firm name (set when the list is filled).
  Lfirma->setFixedWidth(110);
  Lfirma->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // A click chooses the firm, also the one already chosen; so does selecting
  // an entry with the keys. The focus alone, which may make an entry current
  // without selecting it, chooses nothing.
  connect(Lfirma, &QListWidget::itemClicked, this, [this] { Guarded([this] { LfirmaClick(); }); });
  connect(Lfirma, &QListWidget::itemSelectionChanged, this, [this] {
    const QListWidgetItem* entry = Lfirma->currentItem();
    if (entry && entry->isSelected() && QApplication::mouseButtons() == Qt::NoButton)
      Guarded([this] { LfirmaClick(); });
  });
  btPrice = PlainButton(QStringLiteral("&Прайс"), this);
  btCart = PlainButton(QStringLiteral("&Карта"), this);
  btAllFirms = PlainButton(QStringLiteral("&Все фирмы"), this);
  btSivera = PlainButton(QStringLiteral("Дополнительно"), this);
  btSivera->hide();
  OnClick(btPrice, this, &BuyPage::btPriceClick);
  OnClick(btCart, this, &BuyPage::btCartClick);
  OnClick(btAllFirms, this, &BuyPage::btAllFirmsClick);
  OnClick(btSivera, this, &BuyPage::btSiveraClick);

  // Left of the picture and the text: the firm list over the buttons.
  auto* side = new QVBoxLayout;
  side->addWidget(Lfirma, 1);
  side->addWidget(btPrice);
  side->addWidget(btCart);
  // "&Все фирмы" and "Дополнительно" take the same place.
  auto* lastButton = new QGridLayout;
  lastButton->setContentsMargins(0, 0, 0, 0);
  lastButton->addWidget(btAllFirms, 0, 0);
  lastButton->addWidget(btSivera, 0, 0);
  side->addLayout(lastButton);
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(4);
  layout->addLayout(side, 0, 0, 2, 1);
  // The picture area centred above the text: the room beside it is shared.
  auto* pictureRow = new QHBoxLayout;
  pictureRow->setContentsMargins(0, 0, 0, 0);
  pictureRow->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum));
  pictureRow->addWidget(Panel5);
  pictureRow->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum));
  layout->addLayout(pictureRow, 0, 1, Qt::AlignTop);
  layout->addWidget(Memo1, 1, 1);
  layout->setRowStretch(1, 1);
  layout->setColumnStretch(1, 1);
}

// ------------------------------------------------------------ the firm list

void BuyPage::FillFirms(bool allFirms, const std::string& references) {
  const StringGrid& firms = catalogue_.SGfirma;
  AllFirmsMode = allFirms;
  siveraShown_ = false;
  showFirmButtons();
  {
    const QSignalBlocker quiet(Lfirma);
    Lfirma->clear();
  }
  firmEntries_.clear();
  // Until a firm is shown nothing is: references that can't be read leave an
  // empty page with no button to press.
  showNoFirm();
  fitFirmListWidth();
  if (allFirms) {
    firmEntries_ = AllFirmEntries(firms);
  } else {
    firmEntries_ = ChipFirmEntries(firms, ParseFirmRefs(references));
  }
  {
    const QSignalBlocker quiet(Lfirma);
    for (const FirmEntry& entry : firmEntries_) Lfirma->addItem(fromCp1251(entry.name));
    // No entry is current either: the keyboard focus coming to the list must
    // not choose its first firm.
    Lfirma->setCurrentIndex(QModelIndex());
  }
  if (allFirms) {
    ShowFirm(0);
  } else if (!firmEntries_.empty()) {
    {
      const QSignalBlocker quiet(Lfirma);
      Lfirma->setCurrentRow(0);
    }
    LfirmaClick();
  }
  // Right after a fill the extra button is hidden, whichever firm comes first.
  siveraShown_ = false;
  showFirmButtons();
}

void BuyPage::fitFirmListWidth() {
  const StringGrid& firms = catalogue_.SGfirma;
  const QFontMetrics metrics(Lfirma->font());
  int widest = 0;
  for (int row = 1; row < firms.rowCount(); ++row)
    widest = std::max(widest, metrics.horizontalAdvance(fromCp1251(firms.textAt(kFirmName, row))));
  // The item's text margins, the frame and room for the vertical scroll bar.
  const QStyle& style = *Lfirma->style();
  const int textMargins = 2 * (style.pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, Lfirma) + 1);
  const int chrome = 2 * Lfirma->frameWidth() + style.pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, Lfirma);
  const QScreen* screen = Lfirma->screen();
  const int widestAllowed = screen ? screen->geometry().width() / 3 : widest;
  // Never narrower than the buttons below it.
  int buttons = 0;
  for (const QPushButton* button : {btPrice, btCart, btAllFirms, btSivera})
    buttons = std::max(buttons, button->sizeHint().width());
  Lfirma->setFixedWidth(std::min(std::max(widest + textMargins + chrome, buttons), widestAllowed));
}

void BuyPage::showFirmButtons() {
  btSivera->setVisible(siveraShown_);
  btAllFirms->setVisible(!AllFirmsMode && !siveraShown_);
}

void BuyPage::LfirmaClick() {
  const int index = Lfirma->currentRow();
  if (index < 0 || index >= static_cast<int>(firmEntries_.size())) return;
  const FirmEntry& entry = firmEntries_[index];
  siveraShown_ = entry.name == kFirmWithExtraInfo;
  showFirmButtons();
  PriceLine = AllFirmsMode ? 1 : entry.priceLine;
  ShowFirm(entry.firmRow);
}

void BuyPage::ShowFirm(int firmRow) {
  const StringGrid& firms = catalogue_.SGfirma;
  FirmRow = firmRow;
  // The buttons follow the firm even when its text can't be read.
  btPrice->setEnabled(!firms.textAt(kFirmPrice, firmRow).empty());
  btCart->setEnabled(!firms.textAt(kFirmMap, firmRow).empty());
  const std::string_view textFile = firms.textAt(kFirmText, firmRow);
  if (textFile.empty()) {
    Memo1->clear();
  } else {
    QStringList lines;
    for (const std::string& line : CatalogueFilesOf(store_).lines(textFile)) lines << fromCp1251(line);
    Memo1->setPlainText(lines.join(u'\n'));
  }
  ShowFirmPicture(firms.textAt(kFirmPicture, firmRow));
}

void BuyPage::showNoFirm() {
  FirmRow = 0;
  PriceLine = 1;
  btPrice->setEnabled(false);
  btCart->setEnabled(false);
  Memo1->clear();
  MP1->Stop();
  Panel8->hide();
  Image2->setPicture(QImage());
}

// ------------------------------------------------------------ picture and video

void BuyPage::ShowFirmPicture(const std::string& name) {
  if (!IsFirmVideo(name)) {
    MP1->Stop();
    showFirmImage(name);
    return;
  }
  Image2->setPicture(QImage());
  Image2->hide();
  // The video panel shows once the first frame tells the video's size.
  Panel8->hide();
  firmVideo_ = name;
  MP1->Play(CatalogueFilesOf(store_).path(name));
}

void BuyPage::showFirmImage(const std::string& name) {
  Panel8->hide();
  Image2->setPicture(CatalogueFilesOf(store_).picture(name));
  Image2->show();
}

void BuyPage::firmVideoFailed(const QString& message) {
  // The picture area shows the placeholder picture in place of the video.
  showFirmImage(firmVideo_);
  ReportError(message);
}

void BuyPage::placeFirmVideo(QSize videoSize) {
  if (!MP1->Playing()) return;
  const QSize area = Panel5->size();
  const QSize size = videoSize.boundedTo(area);
  Panel8->setGeometry((area.width() - size.width()) / 2, (area.height() - size.height()) / 2, size.width(),
                      size.height());
  Panel8->show();
}

bool BuyPage::VideoPlaying() const { return MP1->Playing(); }

void BuyPage::StopVideo() { MP1->Stop(); }

bool BuyPage::NoFirmChosen() const { return Lfirma->selectedItems().isEmpty(); }

// ------------------------------------------------------------ buttons

void BuyPage::btPriceClick() {
  Q_EMIT firmListKept();
  peers_.priceList->ShowPriceList(FirmRow, PriceLine);
}

void BuyPage::btCartClick() { ShowFirmPicture(catalogue_.SGfirma.textAt(kFirmMap, FirmRow)); }

void BuyPage::btAllFirmsClick() { FillFirms(true); }

void BuyPage::btSiveraClick() {
  Q_EMIT firmListKept();
  window()->move(0, 0);
  peers_.extraInfo->ShowForm();
}

void BuyPage::N10Click() { Q_EMIT printTextRequested(Memo1->toPlainText()); }

void BuyPage::Memo1DblClick() {
  Memo1Tag = 1;
  peers_.firmText->ShowText(*Memo1);
}

}  // namespace chipdex
