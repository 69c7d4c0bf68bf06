/*
 * Holds the hits of one search by function as a three-column table model, and draws the functions
 * column with the query's matching words in bold. Show runs the index's Search and folds the query
 * words once. It keeps a pointer to the index, which must outlive the model until Clear or the
 * next Show. Marks reruns MatchingWords over a row's text with those words, and both MarkedHtml
 * and the delegate's paint turn the resulting byte spans into bold ranges. Rows outside hits_ get
 * nullptr from Hit, so every accessor returns empty for them.
 */
#include "functions/function_results.h"

#include "core/text_encoding.h"

#include <QApplication>
#include <QPainter>
#include <QTextLayout>

namespace chipdex {

namespace {

const QColor kMarkBackground(255, 255, 160);
// Opening tag for a marked word in MarkedHtml; #ffffa0 is the same 255, 255, 160 as
// kMarkBackground, so the label below the list marks words as the list does.
const QString kMarkStart = QStringLiteral("<b style=\"background-color:#ffffa0\">");

}  // namespace

void FunctionResults::Show(const FunctionIndex& index, std::string_view query) {
  // The reset brackets the change of index, hits and words, so attached views drop every cached
  // row at once.
  beginResetModel();
  index_ = &index;
  hits_ = index.Search(query);
  words_ = QueryWords(query);
  endResetModel();
}

void FunctionResults::Clear() {
  beginResetModel();
  index_ = nullptr;
  hits_.clear();
  words_.clear();
  endResetModel();
}

// Bounds-checked access: -1 (the row of an invalid index, as with no current row) and rows past
// the end both give nullptr.
const FunctionHit* FunctionResults::Hit(int row) const {
  return row >= 0 && static_cast<std::size_t>(row) < hits_.size() ? &hits_[static_cast<std::size_t>(row)] : nullptr;
}

std::vector<WordSpan> FunctionResults::Marks(int row) const {
  const FunctionHit* hit = Hit(row);
  // A hit exists only after Show, which sets index_ together with hits_; the spans are byte
  // offsets into the code page 1251 text.
  return hit ? MatchingWords(index_->Text(hit->chip), words_) : std::vector<WordSpan>();
}

QString FunctionResults::MarkedHtml(int row) const {
  const FunctionHit* hit = Hit(row);
  if (!hit) return {};
  const QString text = fromCp1251(index_->Text(hit->chip));  // one character a byte, as the marks count
  QString html;
  qsizetype at = 0;
  // The spans come in text order and never overlap, so `at` only moves forward; for text "ab cd"
  // and span {3,2} this gives "ab ", the tag, "cd", "</b>" and an empty tail.
  for (const WordSpan& span : Marks(row)) {
    const auto start = static_cast<qsizetype>(span.start);
    const auto length = static_cast<qsizetype>(span.length);
    html += text.mid(at, start - at).toHtmlEscaped() + kMarkStart + text.mid(start, length).toHtmlEscaped() +
            QStringLiteral("</b>");
    at = start + length;
  }
  return html + text.mid(at).toHtmlEscaped();
}

int FunctionResults::rowCount(const QModelIndex& parent) const {
  // A flat table: only the invisible root has rows.
  return parent.isValid() ? 0 : static_cast<int>(hits_.size());
}

int FunctionResults::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumns; }

QVariant FunctionResults::data(const QModelIndex& index, int role) const {
  const FunctionHit* hit = Hit(index.row());
  // Only the display and tooltip roles are answered, so hovering a category or text cell shows its
  // whole text.
  if (!hit || (role != Qt::DisplayRole && role != Qt::ToolTipRole)) return {};
  switch (index.column()) {
    // The name column gives no tooltip.
    case kName: return role == Qt::DisplayRole ? fromCp1251(index_->Name(hit->chip)) : QVariant();
    case kCategory: return fromCp1251(index_->Title(index_->Category(hit->chip)));
    case kText: return fromCp1251(index_->Text(hit->chip));
    default: return {};
  }
}

QVariant FunctionResults::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  switch (section) {
    case kName: return QStringLiteral("Микросхема");
    case kCategory: return QStringLiteral("Категория");
    case kText: return QStringLiteral("Функции");
    default: return {};
  }
}

void MarkedTextDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  // Only the functions column is painted here; the other columns go to the base delegate.
  if (index.column() != FunctionResults::kText) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  QStyleOptionViewItem item = option;
  initStyleOption(&item, index);
  const QString text = item.text;
  // The style draws the background, selection and focus with the text emptied, so the layout below
  // is the only thing that draws the text.
  item.text.clear();
  const QWidget* widget = option.widget;
  const QStyle* style = widget ? widget->style() : QApplication::style();
  style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);

  const bool selected = item.state.testFlag(QStyle::State_Selected);
  QList<QTextLayout::FormatRange> marks;
  for (const WordSpan& span : results_.Marks(index.row())) {
    QTextLayout::FormatRange mark;
    // Byte offsets serve as character positions because the text decodes to one character per
    // byte.
    mark.start = static_cast<int>(span.start);
    mark.length = static_cast<int>(span.length);
    mark.format.setFontWeight(QFont::Bold);
    // Selected rows keep the highlight colour behind the marks; only the bold shows there.
    if (!selected) mark.format.setBackground(kMarkBackground);
    marks.push_back(mark);
  }
  QTextLayout layout(text, item.font);
  QTextOption oneLine;
  oneLine.setWrapMode(QTextOption::NoWrap);
  layout.setTextOption(oneLine);
  layout.setFormats(marks);
  const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget);
  layout.beginLayout();
  // One line with no wrapping: text wider than the area runs on and is cut by the clip rectangle,
  // not elided.
  QTextLine line = layout.createLine();
  line.setLineWidth(area.width());
  layout.endLayout();

  painter->save();
  painter->setClipRect(area);
  const QPalette::ColorGroup group = item.state.testFlag(QStyle::State_Active) ? QPalette::Active : QPalette::Inactive;
  // The pen follows the same active or inactive group, and the same selection state, that the
  // style used for the background.
  painter->setPen(item.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
  const qreal top = area.top() + (area.height() - line.height()) / 2;
  layout.draw(painter, QPointF(area.left() + 2, top));
  painter->restore();
}

}  // namespace chipdex
