#pragma once

#include <cstdint>

#include "olvast/messengers/messenger.h"

namespace olvast::messengers {

// TCP to port 9100 of the printer. The connect waits at most three seconds (the system's own
// time-out, about two minutes, would freeze the window); a refused or timed-out connect is a
// failed open.
class EthernetMessenger final : public Messenger {
 public:
  // `address` is an IPv4 address in host order, first field in the most significant byte, as
  // the main dialog's address control gives it. Connects at once.
  explicit EthernetMessenger(std::uint32_t address);
  ~EthernetMessenger() override;

  // Connects unless already connected: kDone, or kFailed when the connection cannot be made.
  // Address 0 (a blank control) is refused without any traffic: Linux would take it for this
  // machine.
  int open() override;
  // Closes the connection if there is one; kDone.
  int close() override;
  // Hands the whole block to the connection, continuing after partial sends; kWriteTimedOut
  // when the connection takes nothing for kWriteWait, kFailed when not connected or the
  // connection fails. Whether the printer got the bytes is what flush tells.
  int write(const std::uint8_t* data, int length) override;
  // Waits until the printer has acknowledged every byte written: kDone, kWriteTimedOut when it
  // acknowledges nothing for kWriteWait, kFailed when it closed or reset the connection first.
  int flush() override;

  bool connected() const { return connected_; }
  std::uint32_t address() const { return address_; }
  int port() const { return port_; }

 private:
  int port_ = 9100;
  std::uint32_t address_;
  bool connected_ = false;
};

}  // namespace olvast::messengers
