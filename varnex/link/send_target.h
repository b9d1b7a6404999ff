#pragma once

#include <chrono>
#include <cstdint>
#include <span>
#include <string>

#include "platform/device_io.h"
#include "platform/file_handle.h"
#include "platform/sleeper.h"
#include "varnex/link/port_kind.h"

namespace varnex::link {

// TCP port of the printers' raw print service.
inline constexpr std::uint16_t kPrinterTcpPort = 9100;
// The pause after a TCP connect check and after each TCP send, before the socket is closed.
inline constexpr std::chrono::milliseconds kTcpSettle{100};

// Where a send goes, fixed when the send starts: the port kind and what opening that port needs.
// It is a plain value, so a send made from it reads nothing of the window.
struct SendTarget {
  PortKind kind = PortKind::Ethernet;
  std::string devicePath;       // USB, parallel and serial ports: the device node
  int baud = 9600;              // serial ports
  std::uint32_t ipAddress = 0;  // Ethernet: first field in the most significant byte; 0 = blank
};

// How one send ended.
enum class SendResult {
  Written,          // every byte went out
  NoIpAddress,      // the IP control is blank: nothing went on the wire
  SocketFailed,     // no socket could be created
  ConnectTimedOut,  // the TCP connection was refused or timed out
  PortLost,         // the port did not open, or the write failed or timed out
  NotDelivered,     // a TCP printer did not take every byte (a reset, a send that failed)
  Cancelled,        // the write's watcher stopped it
};

// Opens the device node of a USB, parallel or serial target; an invalid handle when that fails
// (and for Ethernet, which has no node).
platform::FileHandle OpenPort(const SendTarget& target);

// A TCP connection to the printer's raw print port: the socket (once created) and the result,
// Written when connected.
struct PrinterConnection {
  platform::FileHandle socket;
  SendResult result = SendResult::Written;
};
PrinterConnection ConnectPrinter(std::uint32_t address);

// One send: opens the target's port (a new TCP connection for Ethernet), writes every byte and
// closes the port again; over TCP it first waits kTcpSettle through `sleeper`. It changes no
// state of the link and shows nothing, so it may run on a worker thread when `sleeper` allows
// that. `progress` watches the write and may stop it. A device port's bytes count as written
// once the device has passed them on to the printer. When the port does not open or the write
// fails, `failureDetails` (if given) receives the device and what the user can do about it
// (platform::OpenFailureDetails, platform::WriteFailureDetails).
SendResult Transmit(const SendTarget& target, std::span<const std::uint8_t> bytes,
                    platform::Sleeper& sleeper, const platform::WriteProgress& progress = {},
                    std::string* failureDetails = nullptr);

// The send path of a long transfer, fixed at its start: each Send is one Transmit. The window's
// connection state is neither read nor changed, so a worker thread may hold and use it.
struct PortSender {
  SendTarget target;
  platform::Sleeper* sleeper = nullptr;

  SendResult Send(std::span<const std::uint8_t> bytes,
                  const platform::WriteProgress& progress = {}) const {
    return Transmit(target, bytes, *sleeper, progress);
  }
};

}  // namespace varnex::link
