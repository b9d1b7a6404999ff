/*
 * Builds a discovery page with a new UDP endpoint and the program's search count, then runs one
 * search by showing the page and pumping events for a fixed time. It then grabs either that page
 * or a set dialog opened for the page's first listed printer.
 */
#include "tools/screenshot/discovery_shot.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>

#include "protocol/discovery/search_schedule.h"
#include "tools/screenshot/settle.h"
#include "varnex/discovery/cdlalog_udp.h"
#include "varnex/discovery/cdlg_set.h"

namespace {

// Shows the page and searches once, waiting (bounded) for the replies.
void Search(varnex::discovery::CDlalogUDP& page, int waitMs) {
  page.show();
  page.OnFindPrinter();
  QElapsedTimer waited;
  waited.start();
  // The loop always runs the full waitMs, even if replies come sooner. The 10 ms sleep keeps it
  // from spinning.
  while (waited.elapsed() < waitMs) {
    QApplication::processEvents();
    QThread::msleep(10);
  }
}

}  // namespace

QPixmap GrabDiscoveryPage(varnex::controls::PageContext& context, int waitMs) {
  varnex::discovery::CDlalogUDP page(context, varnex::discovery::OpenUdpEndpoint(),
                                     protocol::discovery::ProgramSearchCount());
  Search(page, waitMs);
  return page.grab();
}

QPixmap GrabSetDialog(varnex::controls::PageContext& context, int waitMs) {
  varnex::discovery::CDlalogUDP page(context, varnex::discovery::OpenUdpEndpoint(),
                                     protocol::discovery::ProgramSearchCount());
  Search(page, waitMs);
  protocol::discovery::PrinterRow printer;
  // With no printer listed, the dialog gets a default-constructed row.
  if (page.printers().size() > 0) {
    printer = page.printers().row(0);
  }
  // The dialog is parented to the page and uses its endpoint, and it is declared after the page,
  // so it is destroyed first.
  varnex::discovery::CDlgSet dialog(context, printer, *page.endpoint(), &page);
  dialog.show();
  // Search settled only the page, so the dialog just shown needs its own settling.
  SettleBeforeGrab();
  return dialog.grab();
}
