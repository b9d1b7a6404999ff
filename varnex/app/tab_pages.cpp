/*
 * Creates the main window's four tab slots, which share one parent and one reserved-size callback;
 * each slot gets a factory that builds its page on the shared page context. Only the receipt page
 * is built here, so that its logo dialog opener can be set at once. The wireless page's factory
 * also connects the page's discovery request to the discovery dialog.
 */
#include "varnex/app/tab_pages.h"

#include "varnex/discovery/cdlalog_udp.h"
#include "varnex/label/label_set_dlg.h"
#include "varnex/logo/clogo_dlg.h"
#include "varnex/receipt/thermal_set_dlg.h"
#include "varnex/wireless/cdlg_wifi.h"
#include "varnex/wireless/prt_bt_dlg.h"

namespace varnex::app {

TabPages CreateTabPages(controls::PageContext& context, const PageSlot::ReservedSize& reserved,
                        QWidget* parent) {
  TabPages tabs;
  // The factories capture the context by reference, so it must outlive every slot whose page has
  // not been built yet.
  const auto slot = [&reserved, parent](PageSlot::PageFactory factory) {
    return new PageSlot(std::move(factory), reserved, parent);
  };
  tabs.pageSlots[0] = slot([&context](QWidget* slotWidget) -> controls::TabPage* {
    return new receipt::ThermalSetDlg(context, slotWidget);
  });
  // page() builds the receipt page now; the cast holds because slot 0's factory always makes a
  // ThermalSetDlg.
  auto* receiptPage = static_cast<receipt::ThermalSetDlg*>(tabs.pageSlots[0]->page());
  receiptPage->SetLogoDialogOpener([&context, receiptPage] {
    // The logo dialog is modal and lives only for this call, owned by the receipt page as parent.
    logo::CLogoDlg dialog(context, receiptPage);
    dialog.exec();
  });
  tabs.receipt = receiptPage;
  tabs.pageSlots[1] = slot([&context](QWidget* slotWidget) -> controls::TabPage* {
    return new label::LabelSetDlg(context, slotWidget);
  });
  tabs.pageSlots[2] = slot([&context](QWidget* slotWidget) -> controls::TabPage* {
    auto* wirelessPage = new wireless::PrtBTDlg(context, slotWidget);
    QObject::connect(
        wirelessPage, &wireless::PrtBTDlg::discoveryRequested, wirelessPage,
        [&context, wirelessPage] { discovery::RunDiscoveryPage(context, wirelessPage); });
    return wirelessPage;
  });
  tabs.pageSlots[3] = slot([&context](QWidget* slotWidget) -> controls::TabPage* {
    return new wireless::CDlgWIFI(context, slotWidget);
  });
  return tabs;
}

}  // namespace varnex::app
