#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/virtual-printer/fault_plan.h"

namespace virtual_printer {

struct TcpAddress {
  std::string host;    // dotted IPv4 address
  std::uint16_t port;  // 0: any free port (the log names the one chosen)
};

struct UsbTreeOption {
  std::string root;
  unsigned vendorId = 0;
  unsigned productId = 0;
  // The node is a link to a pty instead of a FIFO: a writer then stalls, as on a real printer,
  // as soon as the printer stops reading (a FIFO opened for reading and writing takes 64 kB).
  bool pty = false;
  // The node takes each write at once but the printer ends the transfer (reads the bytes) only
  // this long after they came, as a USB printer's driver does; kNeverCompletes: never, like a
  // printer off line or out of paper. Bytes still held when the last writer closes the node are
  // dropped, as closing a USB printer node cancels its pending transfer. Unset: at once.
  std::optional<std::chrono::milliseconds> transferHold;
};
inline constexpr std::chrono::milliseconds kNeverCompletes = std::chrono::milliseconds::max();

// The discovery listener on UDP port 6001 and the printers it stands for. Their MAC addresses
// count the printers in two bytes, hence the limit.
inline constexpr std::uint32_t kMaxUdpPrinters = 65536;
struct UdpDiscoveryOption {
  std::string host;                  // dotted IPv4 address
  std::uint32_t firstId = 20250001;  // device id of the first printer
  std::uint32_t printers = 1;        // printers answering each search, ids counting up
  bool hearBroadcasts = false;       // also hear requests sent to 255.255.255.255
};

struct Options {
  std::vector<TcpAddress> tcp;
  bool serial = false;
  std::vector<std::string> fifos;
  std::optional<UsbTreeOption> usbTree;
  std::optional<UdpDiscoveryOption> udp;
  std::string recordPath;
  // The 18-byte answer to the network parameter query: IP, mask, gateway, MAC.
  std::optional<std::vector<std::uint8_t>> networkAnswer;
  std::uint8_t statusByte = 0x00;
  FaultOptions faults;
  bool help = false;
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the command line is valid
};

ParseResult ParseOptions(const std::vector<std::string>& arguments);

// The text printed by --help.
std::string UsageText();

// "127.0.20.5,255.255.255.0,127.0.20.1,02:03:04:0a:fd:09" as the 18 answer bytes; nullopt when
// a field is not valid.
std::optional<std::vector<std::uint8_t>> ParseNetworkAnswer(const std::string& text);

}  // namespace virtual_printer
