/*
 * Holds the discovered printers in a table model and shows them in a table view that selects one
 * whole row at a time. Append stores a row without telling the views. Show then announces every
 * row stored since the last Show in one insertion, so rowCount and data only reach the first
 * shown_ rows. Replace changes a row in place and signals the change across all its columns. The
 * view reports each mouse press only after Qt has moved the selection, and clears the selection
 * when the press lands on no row.
 */
#include "varnex/discovery/printer_list_model.h"

#include <QHeaderView>
#include <QMouseEvent>

namespace varnex::discovery {

using namespace protocol::discovery;

PrinterListModel::PrinterListModel(QObject* parent) : QAbstractTableModel(parent) {}

void PrinterListModel::Append(PrinterRow row) {
  printers_.Append(std::move(row));
}

void PrinterListModel::Show() {
  // Example: with shown_ at 3 and 5 printers stored, rows 3 to 4 are inserted and shown_ becomes
  // 5; with nothing new, no signal is sent.
  const int taken = static_cast<int>(printers_.size());
  if (taken > shown_) {
    beginInsertRows(QModelIndex(), shown_, taken - 1);
    // The count changes between begin and end, so views that ask rowCount during endInsertRows
    // already see the new rows.
    shown_ = taken;
    endInsertRows();
  }
}

void PrinterListModel::Replace(std::size_t index, PrinterRow row) {
  printers_.Replace(index, std::move(row));
  const int at = static_cast<int>(index);
  emit dataChanged(this->index(at, 0), this->index(at, kColumnCount - 1));
}

void PrinterListModel::SetHeaders(const QStringList& headers) {
  headers_ = headers;
  emit headerDataChanged(Qt::Horizontal, 0, kColumnCount - 1);
}

int PrinterListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : shown_;
}

int PrinterListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(kColumnCount);
}

QVariant PrinterListModel::data(const QModelIndex& index, int role) const {
  // Rows that are stored but not yet shown give no value.
  if (!index.isValid() || index.row() >= rowCount()) {
    return {};
  }
  if (role == Qt::DisplayRole) {
    const std::string& text = printers_.row(
        static_cast<std::size_t>(index.row()))[static_cast<std::size_t>(index.column())];
    return QString::fromStdString(text);
  }
  if (role == Qt::TextAlignmentRole) {
    return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
  }
  return {};
}

QVariant PrinterListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Before SetHeaders, headers_ is empty, so every section gets no text.
  if (orientation != Qt::Horizontal || section < 0 || section >= headers_.size()) {
    return {};
  }
  if (role == Qt::DisplayRole) {
    return headers_[section];
  }
  return {};
}

PrinterListView::PrinterListView(QWidget* parent) : QTableView(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setShowGrid(true);
  setWordWrap(false);
  horizontalHeader()->setSectionsMovable(true);
  horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setStretchLastSection(false);
  verticalHeader()->hide();
  // Every row has the same height: the view need not measure thousands of rows.
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // A fixed row height of the font height plus 6 pixels.
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
}

void PrinterListView::mousePressEvent(QMouseEvent* event) {
  // The base handler runs first, so the selection has already followed the click when
  // clickedInList is emitted.
  QTableView::mousePressEvent(event);
  if (!indexAt(event->position().toPoint()).isValid()) {
    clearSelection();
  }
  emit clickedInList();
}

}  // namespace varnex::discovery
