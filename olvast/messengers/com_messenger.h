#pragma once

#include "olvast/messengers/messenger.h"

namespace olvast::messengers {

// Attempts and the wait of each when a reply is read from a serial port.
inline constexpr int kReadAttempts = 16;
inline constexpr std::chrono::milliseconds kReadAttemptWait{100};

// A serial port, COM1 (port 0) or COM2 (port 1), found by the suite's COM naming rule and
// PRINTER_TOOLS_PORT_MAP. The line is raw 8N1 at the chosen baud with no hardware or software
// flow control and DTR and RTS raised; the port is held exclusively while open.
class ComMessenger final : public Messenger {
 public:
  // Opens the port at once (see openPort).
  ComMessenger(int port, int baud);
  ~ComMessenger() override;

  // Opens port 0 or 1 at the baud rate; any other number leaves the port closed. Always kDone:
  // a port that cannot be opened shows in the writes.
  int openPort(int port, int baud);

  int close() override;
  // Waits until the bytes written have left on the line.
  int flush() override;

  // Waits for the bytes already written to leave, then collects exactly `length` reply bytes in
  // up to kReadAttempts attempts, each waiting up to kReadAttemptWait for data. kFailed when
  // they do not all come, or the port is closed or reports an error.
  int read(std::uint8_t* buffer, int length) override;
};

}  // namespace olvast::messengers
