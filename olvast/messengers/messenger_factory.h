#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "olvast/messengers/messenger.h"

namespace olvast::messengers {

class UsbMessenger;

// The port choice of the main dialog, in the order of its port list.
enum class PortIndex { Usb001 = 0, Lpt1, Lpt2, Lpt3, Com1, Com2, Ethernet };
inline constexpr int kPortCount = 7;

// The connection baud rates by the main dialog's baud list index (used for COM1 and COM2 only).
inline constexpr std::array<int, 8> kConnectionBauds = {9600,   19200, 38400, 57600,
                                                        115200, 2400,  4800,  1200};

// The connection fields of the main dialog that choose a messenger.
struct PortChoice {
  int portIndex = 0;          // PortIndex
  int baudIndex = 0;          // index in kConnectionBauds
  std::uint32_t address = 0;  // IPv4, first field in the most significant byte
};

// Destroys a per-action messenger; leaves the shared USB messenger alive.
struct MessengerRelease {
  void operator()(Messenger* messenger) const;
};
using MessengerPtr = std::unique_ptr<Messenger, MessengerRelease>;

// A messenger for one action, already opened (a port that fails to open still gives a
// messenger; its writes fail). USB001 gives the shared USB messenger. None for a port index
// outside the list, or a COM port with a baud index outside the baud list. `address` is used for
// Ethernet only.
MessengerPtr createMessenger(int portIndex, int baudIndex, std::uint32_t address);
MessengerPtr createMessenger(const PortChoice& port);

// Ends an action's use of its messenger: destroys it, unless it is the shared USB messenger.
void releaseMessenger(MessengerPtr messenger);

// The shared USB messenger, made (and opened) on the first call.
UsbMessenger& sharedUsbMessenger();
// Whether the shared USB messenger exists.
bool hasSharedUsbMessenger();
// Destroys the shared USB messenger if there is one; the next call of sharedUsbMessenger makes
// a new one.
void destroySharedUsbMessenger();

// A USB printer node appeared: the shared messenger, if it exists, opens (it keeps a printer it
// already has open).
void usbPrinterArrived();
// A USB printer node went away: the shared messenger, if it exists, closes.
void usbPrinterRemoved();

}  // namespace olvast::messengers
