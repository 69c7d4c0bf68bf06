#pragma once
// The chips a search by function found, as a list view shows them: name,
// category title and functions text, the words of the text the query begins
// marked in bold.

#include "functions/function_index.h"
#include "functions/function_words.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>

#include <string>
#include <vector>

namespace chipdex {

class FunctionResults : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Column { kName, kCategory, kText, kColumns };

  using QAbstractTableModel::QAbstractTableModel;

  // The index searched (kept by the caller) and the query (code page 1251).
  void Show(const FunctionIndex& index, std::string_view query);
  void Clear();

  const FunctionHit* Hit(int row) const;
  const FunctionIndex* Index() const { return index_; }
  // The words of the row's text that the query begins.
  std::vector<WordSpan> Marks(int row) const;
  // The row's text as rich text, the marked words bold.
  QString MarkedHtml(int row) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  const FunctionIndex* index_ = nullptr;
  std::vector<FunctionHit> hits_;
  std::vector<std::string> words_;
};

// Draws the text column with its marked words bold on a light background;
// the other columns as usual. One line, cut at the cell's edge.
class MarkedTextDelegate : public QStyledItemDelegate {
 public:
  MarkedTextDelegate(const FunctionResults& results, QObject* parent)
      : QStyledItemDelegate(parent), results_(results) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  const FunctionResults& results_;
};

}  // namespace chipdex
