#pragma once

#include "olvast/messengers/messenger.h"

namespace olvast::messengers {

// A parallel port, LPT1 to LPT3 (port 0 to 2): /dev/lp0 to /dev/lp2 unless PRINTER_TOOLS_PORT_MAP
// names another device. Write-only.
class LptMessenger final : public Messenger {
 public:
  // Opens the port at once (see openPort).
  explicit LptMessenger(int port);
  ~LptMessenger() override;

  // Opens port 0, 1 or 2; any other number leaves the port closed. Always kDone.
  int openPort(int port);

  int close() override;
};

}  // namespace olvast::messengers
