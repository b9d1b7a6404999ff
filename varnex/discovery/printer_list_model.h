#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <QTableView>

#include "protocol/discovery/printer_list.h"

namespace varnex::discovery {

using protocol::discovery::PrinterList;
using protocol::discovery::PrinterRow;

// The list of printers as the discovery page's list control shows it: five text columns.
class PrinterListModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit PrinterListModel(QObject* parent = nullptr);

  // Every printer taken so far, shown or not yet.
  const PrinterList& printers() const { return printers_; }
  // Takes a printer into the list; it is shown with the others taken since the last Show().
  void Append(PrinterRow row);
  // Shows the printers appended since the last call, in one insertion: a burst of replies costs
  // the view one update instead of one per row.
  void Show();
  // Replaces a row that is shown.
  void Replace(std::size_t index, PrinterRow row);
  void SetHeaders(const QStringList& headers);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

 private:
  PrinterList printers_;
  int shown_ = 0;  // rows the views know of: the first `shown_` printers
  QStringList headers_;
};

// The list control: one row chosen at a time, whole rows, grid lines, column headers that can be
// dragged into another order. A click on the empty space below the rows clears the selection,
// and every click is reported after the selection has followed it.
class PrinterListView : public QTableView {
  Q_OBJECT

 public:
  explicit PrinterListView(QWidget* parent = nullptr);

 signals:
  void clickedInList();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace varnex::discovery
