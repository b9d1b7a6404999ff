/*
 * Builds a messenger for the port chosen in the main dialog, and owns the one USB messenger that
 * all actions share. Per-action messengers are heap objects destroyed by MessengerRelease, which
 * skips any UsbMessenger, so a MessengerPtr to the shared one never frees it. The shared one lives
 * in a function-local slot until destroySharedUsbMessenger. The hot-plug calls open or close it
 * only while it exists.
 */
#include "olvast/messengers/messenger_factory.h"

#include "olvast/messengers/com_messenger.h"
#include "olvast/messengers/ethernet_messenger.h"
#include "olvast/messengers/lpt_messenger.h"
#include "olvast/messengers/usb_messenger.h"

namespace olvast::messengers {
namespace {

// The one shared USB messenger; used on the GUI thread only.
std::unique_ptr<UsbMessenger>& SharedSlot() {
  static std::unique_ptr<UsbMessenger> shared;
  return shared;
}

}  // namespace

void MessengerRelease::operator()(Messenger* messenger) const {
  // The check is by type, not identity: any UsbMessenger passed here is left alive.
  if (messenger != nullptr && dynamic_cast<UsbMessenger*>(messenger) == nullptr) {
    delete messenger;
  }
}

MessengerPtr createMessenger(int portIndex, int baudIndex, std::uint32_t address) {
  switch (static_cast<PortIndex>(portIndex)) {
    case PortIndex::Usb001:
      return MessengerPtr(&sharedUsbMessenger());
    case PortIndex::Lpt1:
    case PortIndex::Lpt2:
    case PortIndex::Lpt3:
      // The enum's order turns the offset into the port number: Lpt3 minus Lpt1 gives 2.
      return MessengerPtr(new LptMessenger(portIndex - static_cast<int>(PortIndex::Lpt1)));
    case PortIndex::Com1:
    case PortIndex::Com2:
      // Example: baud index 4 selects 115200, while index 8 or -1 gives no messenger.
      if (baudIndex < 0 || baudIndex >= static_cast<int>(kConnectionBauds.size())) {
        return nullptr;
      }
      return MessengerPtr(new ComMessenger(portIndex - static_cast<int>(PortIndex::Com1),
                                           kConnectionBauds[static_cast<std::size_t>(baudIndex)]));
    case PortIndex::Ethernet:
      return MessengerPtr(new EthernetMessenger(address));
  }
  // Reached for a port index outside the enum, such as 7 or -1.
  return nullptr;
}

MessengerPtr createMessenger(const PortChoice& port) {
  return createMessenger(port.portIndex, port.baudIndex, port.address);
}

void releaseMessenger(MessengerPtr messenger) {
  messenger.reset();
}

UsbMessenger& sharedUsbMessenger() {
  auto& shared = SharedSlot();
  if (!shared) {
    shared = std::make_unique<UsbMessenger>();
  }
  return *shared;
}

bool hasSharedUsbMessenger() {
  return SharedSlot() != nullptr;
}

void destroySharedUsbMessenger() {
  SharedSlot().reset();
}

void usbPrinterArrived() {
  if (auto& shared = SharedSlot()) {
    shared->open();
  }
}

void usbPrinterRemoved() {
  if (auto& shared = SharedSlot()) {
    shared->close();
  }
}

}  // namespace olvast::messengers
