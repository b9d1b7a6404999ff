/*
 * Turns a command outcome into what the page does: either it shows the outcome's message and
 * empties the address control that the message names, or it hands the outcome's sends to the
 * printer. Message texts come from the string table or from code in the current language.
 * AddressControls::Of maps an address kind to the page's matching control, which lets a refusal
 * empty the field it came from.
 */
#include "varnex/wireless/page_outcome.h"

#include "platform/qt/ipv4_address_edit.h"
#include "varnex/controls/page_parts.h"

namespace varnex::wireless {

platform::Ipv4AddressEdit* AddressControls::Of(AddressKind kind) const {
  switch (kind) {
    case AddressKind::IpAddress:
      return ip;
    case AddressKind::Gateway:
      return gateway;
    case AddressKind::SubnetMask:
      return mask;
  }
  // Reached only for a value outside the three enumerators, or when the control was never set;
  // CarryOut then empties nothing.
  return nullptr;
}

QString MessageText(const Message& message, const controls::PageContext& context) {
  if (message.IsFromTable()) {
    return context.Text(message.string_id);
  }
  return controls::FromUtf8(message.InCodeText(context.texts.language()));
}

// A message takes precedence: when one is present, none of the outcome's sends are made, even if
// the outcome holds some.
void CarryOut(const Outcome& outcome, controls::PageContext& context, QWidget* owner,
              const AddressControls& addresses) {
  if (outcome.message) {
    context.ShowMessage(owner, MessageText(*outcome.message, context));
    if (outcome.clear) {
      // The control is emptied only after the message is shown, and only when the page has a
      // control of that kind.
      if (platform::Ipv4AddressEdit* control = addresses.Of(*outcome.clear)) {
        control->clear();
      }
    }
    return;
  }
  context.printer.SendInOrder(outcome.sends);
}

}  // namespace varnex::wireless
