#pragma once

#include <array>

#include "varnex/app/page_slot.h"
#include "varnex/controls/page_context.h"

namespace varnex::receipt {
class ThermalSetDlg;
}

namespace varnex::app {

struct TabPages {
  std::array<PageSlot*, 4> pageSlots{};       // tab order: receipt, label, wireless, WiFi
  receipt::ThermalSetDlg* receipt = nullptr;  // the receipt page also serves the maintenance menu
};

// Creates the four tabs in tab order: the receipt page at once (it is shown first and serves the
// maintenance menu), the others when first needed; connects the dialogs the pages open.
TabPages CreateTabPages(controls::PageContext& context, const PageSlot::ReservedSize& reserved,
                        QWidget* parent);

}  // namespace varnex::app
