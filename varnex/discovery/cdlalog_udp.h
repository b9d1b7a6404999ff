#pragma once

#include <QDialog>
#include <QLabel>
#include <QTimer>
#include <memory>
#include <optional>

#include "varnex/controls/page_context.h"
#include "varnex/discovery/discovery_endpoint.h"
#include "varnex/discovery/printer_list_model.h"

namespace varnex::discovery {

// The discovery page: finds network printers by broadcast and lists every printer that answers;
// "Setting Up the Printer" opens the remote set dialog for the row the user clicked. Needs no
// connected printer. Modal; Enter does nothing; Esc or the close box closes the socket, stops
// the search and closes the page. Replies are handled as they arrive, also while the set
// dialog is open.
class CDlalogUDP : public QDialog {
  Q_OBJECT

 public:
  // `endpoint` is the page's socket (OpenUdpEndpoint() in the program); `searchCount` is the
  // program-wide count of periodic search sends (ProgramSearchCount() in the program).
  CDlalogUDP(controls::PageContext& context, std::unique_ptr<DiscoveryEndpoint> endpoint,
             int& searchCount, QWidget* parent = nullptr);
  ~CDlalogUDP() override;

  // Find Printer (1086): sends the search request at once and (re)starts the one-second timer.
  void OnFindPrinter();
  // Setting Up the Printer (1087).
  void OnSetPrinter();
  // One tick of the search timer.
  void OnSearchTimer();

  std::optional<std::size_t> chosenRow() const { return chosen_; }
  const PrinterList& printers() const { return model_->printers(); }
  const QTimer& searchTimer() const { return timer_; }
  DiscoveryEndpoint* endpoint() const { return endpoint_.get(); }

  void done(int result) override;

 private:
  void OnListClicked();
  void OnDatagrams(const std::vector<Bytes>& datagrams);
  void CloseEndpoint();

  controls::PageContext& context_;
  std::unique_ptr<DiscoveryEndpoint> endpoint_;
  int& searchCount_;
  QTimer timer_;
  PrinterListModel* model_;
  PrinterListView* list_;
  QLabel* fullNote_ = nullptr;
  std::optional<std::size_t> chosen_;
};

// Opens the discovery page on the program's UDP endpoint and returns when the user closes it.
void RunDiscoveryPage(controls::PageContext& context, QWidget* parent);

}  // namespace varnex::discovery
