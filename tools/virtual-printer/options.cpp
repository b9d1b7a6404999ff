/*
 * Turns the command line into Options. ParseOptions walks the arguments once, storing flags,
 * repeatable channels and checked values. It keeps the USB and UDP sub-options in locals, so their
 * combination is checked after the loop whatever order they came in. The small parsers for
 * hexadecimal, decimal, IPv4, MAC and ADDR:PORT text each reject input not used up to its last
 * character. ParseNetworkAnswer builds the 18-byte network answer and UsageText the help text.
 */
#include "tools/virtual-printer/options.h"

#include <arpa/inet.h>

#include <charconv>
#include <sstream>

namespace virtual_printer {
namespace {

// A hexadecimal number of 1 to `maxDigits` digits, with or without a 0x prefix.
std::optional<unsigned> ParseHex(std::string text, std::size_t maxDigits) {
  // from_chars accepts no base prefix, so it is cut here; "0x" alone leaves nothing and is
  // rejected.
  if (text.starts_with("0x") || text.starts_with("0X")) {
    text = text.substr(2);
  }
  // Counting digits before parsing bounds the value: with maxDigits 2, "1ff" fails even though it
  // would parse.
  if (text.empty() || text.size() > maxDigits) {
    return std::nullopt;
  }
  unsigned value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  // A trailing non-hex character, as in "1g", stops from_chars early and fails the end check.
  if (error != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return value;
}

bool ParseIpv4(const std::string& text, std::vector<std::uint8_t>& out) {
  in_addr address{};
  if (::inet_pton(AF_INET, text.c_str(), &address) != 1) {
    return false;
  }
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(&address.s_addr);
  out.insert(out.end(), bytes, bytes + 4);
  return true;
}

// Accepts six fields of exactly two hex digits, split on ':' or '-' (mixing is allowed). The six
// bytes are appended only when every field is valid.
bool ParseMac(const std::string& text, std::vector<std::uint8_t>& out) {
  std::vector<std::uint8_t> mac;
  std::size_t start = 0;
  // After the last field, start becomes size + 1, which ends the loop; a trailing separator leaves
  // an empty field, which fails.
  while (start <= text.size()) {
    std::size_t end = text.find_first_of(":-", start);
    if (end == std::string::npos) {
      end = text.size();
    }
    const auto value = ParseHex(text.substr(start, end - start), 2);
    // The length test rejects one-digit fields such as "2:3:4:5:6:7", which ParseHex alone would
    // take.
    if (!value || end - start != 2) {
      return false;
    }
    mac.push_back(static_cast<std::uint8_t>(*value));
    start = end + 1;
  }
  // Five or seven fields fail here, leaving out untouched.
  if (mac.size() != 6) {
    return false;
  }
  out.insert(out.end(), mac.begin(), mac.end());
  return true;
}

// Only dotted IPv4 hosts are accepted, and the host is kept as the text given.
std::optional<TcpAddress> ParseTcpAddress(const std::string& text) {
  // Splitting at the last colon leaves any other colon in the host, where inet_pton rejects it.
  const auto colon = text.rfind(':');
  if (colon == std::string::npos) {
    return std::nullopt;
  }
  const std::string host = text.substr(0, colon);
  const std::string portText = text.substr(colon + 1);
  in_addr address{};
  unsigned port = 0;
  const auto [end, error] =
      std::from_chars(portText.data(), portText.data() + portText.size(), port, 10);
  if (::inet_pton(AF_INET, host.c_str(), &address) != 1 || portText.empty() ||
      error != std::errc() || end != portText.data() + portText.size() || port > 65535) {
    return std::nullopt;
  }
  return TcpAddress{host, static_cast<std::uint16_t>(port)};
}

// A decimal number from `least` to `most`.
std::optional<std::uint32_t> ParseDecimal(const std::string& text, std::uint32_t least,
                                          std::uint32_t most) {
  std::uint32_t value = 0;
  // A leading minus sign fails in from_chars for an unsigned type, and a value past 4294967295
  // fails as out of range.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < least ||
      value > most) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ParseNetworkAnswer(const std::string& text) {
  std::vector<std::string> fields;
  std::stringstream stream(text);
  std::string field;
  while (std::getline(stream, field, ',')) {
    fields.push_back(field);
  }
  // getline yields no field after a trailing comma, so "a,b,c,d," would still count four fields;
  // the back() test rejects it. Empty text gives no fields and fails.
  if (fields.size() != 4 || (!text.empty() && text.back() == ',')) {
    return std::nullopt;
  }
  std::vector<std::uint8_t> answer;
  // Each parser appends to answer in turn, giving 4 + 4 + 4 + 6 = 18 bytes in field order; the
  // first failure stops the chain.
  if (!ParseIpv4(fields[0], answer) || !ParseIpv4(fields[1], answer) ||
      !ParseIpv4(fields[2], answer) || !ParseMac(fields[3], answer)) {
    return std::nullopt;
  }
  return answer;
}

ParseResult ParseOptions(const std::vector<std::string>& arguments) {
  ParseResult result;
  Options& options = result.options;
  // The USB and UDP settings collect here so they can be checked together once every argument is
  // read.
  std::optional<unsigned> vendorId;
  std::optional<unsigned> productId;
  std::optional<std::string> usbRoot;
  std::optional<std::uint32_t> udpId;
  std::optional<std::uint32_t> udpPrinters;
  bool udpBroadcast = false;
  bool usbPty = false;
  std::optional<std::chrono::milliseconds> usbHold;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& name = arguments[i];
    // Help ends parsing at once, so later arguments are neither checked nor stored.
    if (name == "--help" || name == "-h") {
      options.help = true;
      return result;
    }
    // Flags take no value, so the loop moves straight to the next argument.
    if (name == "--serial") {
      options.serial = true;
      continue;
    }
    if (name == "--udp-broadcast") {
      udpBroadcast = true;
      continue;
    }
    if (name == "--usb-pty") {
      usbPty = true;
      continue;
    }
    // Each option not handled above takes the next argument as its value, as do the fault options
    // IsFaultOption recognises.
    static const char* const kWithValue[] = {"--tcp", "--fifo",   "--usb-tree",     "--vid",
                                             "--pid", "--record", "--net",          "--status",
                                             "--udp", "--udp-id", "--udp-printers", "--usb-hold"};
    bool known = IsFaultOption(name);
    for (const char* option : kWithValue) {
      known = known || name == option;
    }
    // The first unknown option ends parsing, with its name in the error.
    if (!known) {
      result.error = "unknown option " + name;
      return result;
    }
    if (i + 1 >= arguments.size()) {
      result.error = name + " needs a value";
      return result;
    }
    // The pre-increment consumes the value, so the loop does not see it as an option.
    const std::string& value = arguments[++i];
    if (IsFaultOption(name)) {
      // On failure ParseFaultOption fills result.error itself.
      if (!ParseFaultOption(name, value, options.faults, result.error)) {
        return result;
      }
    } else if (name == "--tcp") {
      const auto address = ParseTcpAddress(value);
      if (!address) {
        result.error = "--tcp expects IPv4-ADDRESS:PORT, not \"" + value + "\"";
        return result;
      }
      options.tcp.push_back(*address);
    } else if (name == "--fifo") {
      // Repeated --tcp and --fifo add channels; a repeated single-valued option keeps its last
      // value.
      options.fifos.push_back(value);
    } else if (name == "--usb-tree") {
      usbRoot = value;
    } else if (name == "--vid" || name == "--pid") {
      // Both ids share this parser, so each is 0 to FFFF; the ternary below picks which local
      // receives it.
      const auto id = ParseHex(value, 4);
      if (!id) {
        result.error = name + " expects up to four hexadecimal digits, not \"" + value + "\"";
        return result;
      }
      (name == "--vid" ? vendorId : productId) = *id;
    } else if (name == "--usb-hold") {
      // "never" fails ParseDecimal but passes the test by name; it and any valid number both reach
      // the assignment below, where no number means kNeverCompletes.
      const auto milliseconds = ParseDecimal(value, 0, 3'600'000);
      if (value != "never" && !milliseconds) {
        result.error =
            "--usb-hold expects milliseconds (0 to 3600000) or never, not \"" + value + "\"";
        return result;
      }
      usbHold = milliseconds ? std::chrono::milliseconds(*milliseconds) : kNeverCompletes;
    } else if (name == "--record") {
      options.recordPath = value;
    } else if (name == "--net") {
      options.networkAnswer = ParseNetworkAnswer(value);
      if (!options.networkAnswer) {
        result.error = "--net expects IP,MASK,GATEWAY,MAC, not \"" + value + "\"";
        return result;
      }
    } else if (name == "--status") {
      // Two digits keep the value within one byte, so the cast loses nothing.
      const auto status = ParseHex(value, 2);
      if (!status) {
        result.error = "--status expects one byte in hexadecimal, not \"" + value + "\"";
        return result;
      }
      options.statusByte = static_cast<std::uint8_t>(*status);
    } else if (name == "--udp") {
      in_addr address{};
      if (::inet_pton(AF_INET, value.c_str(), &address) != 1) {
        result.error = "--udp expects an IPv4 address, not \"" + value + "\"";
        return result;
      }
      // Only the host is set here; the other fields keep their defaults until after the loop.
      options.udp = UdpDiscoveryOption{value};
    } else if (name == "--udp-id") {
      udpId = ParseDecimal(value, 1, 0xFFFFFFFFu);
      if (!udpId) {
        result.error = "--udp-id expects a device id from 1 to 4294967295, not \"" + value + "\"";
        return result;
      }
    } else if (name == "--udp-printers") {
      udpPrinters = ParseDecimal(value, 1, kMaxUdpPrinters);
      if (!udpPrinters) {
        result.error = "--udp-printers expects a number from 1 to " +
                       std::to_string(kMaxUdpPrinters) + ", not \"" + value + "\"";
        return result;
      }
    }
  }
  // These are applied after the loop, so --udp-id or --udp-printers may come before or after
  // --udp; unset ones keep the struct defaults.
  if (options.udp) {
    options.udp->firstId = udpId.value_or(options.udp->firstId);
    options.udp->printers = udpPrinters.value_or(options.udp->printers);
    options.udp->hearBroadcasts = udpBroadcast;
    // Widening to 64 bits stops the sum from wrapping. firstId 4294967295 with 2 printers gives
    // 4294967296 and fails, while 1 printer passes.
    if (std::uint64_t{options.udp->firstId} + options.udp->printers - 1 > 0xFFFFFFFFu) {
      result.error = "--udp-id plus --udp-printers runs past the largest device id";
      return result;
    }
  } else if (udpId || udpPrinters || udpBroadcast) {
    result.error = "--udp-id, --udp-printers and --udp-broadcast belong to --udp";
    return result;
  }
  // The USB tree needs both ids; the pty and hold choices are checked only when a tree is asked
  // for.
  if (usbRoot) {
    if (!vendorId || !productId) {
      result.error = "--usb-tree needs --vid and --pid";
      return result;
    }
    // --usb-hold works only on the FIFO node, so it is refused together with a pty node.
    if (usbPty && usbHold) {
      result.error = "--usb-hold needs the FIFO node: it does not go with --usb-pty";
      return result;
    }
    options.usbTree = UsbTreeOption{*usbRoot, *vendorId, *productId, usbPty, usbHold};
  } else if (vendorId || productId || usbPty || usbHold) {
    result.error = "--vid, --pid, --usb-pty and --usb-hold belong to --usb-tree";
    return result;
  }
  // This last check sets the error without returning early; result is returned either way.
  if (options.tcp.empty() && !options.serial && options.fifos.empty() && !options.usbTree &&
      !options.udp) {
    result.error = "nothing to listen on: give --tcp, --serial, --fifo, --usb-tree or --udp";
  }
  return result;
}

// The fault options' text from FaultUsage is spliced between the channel options and the
// description of standard output.
std::string UsageText() {
  return R"(Usage: virtual-printer [OPTIONS]

Stands in for a receipt or label printer at the far end of a port. Records every byte it
receives, shows the commands it recognises in a readable log on standard output, and gives the
answers printers give: the status byte on a serial line and the network parameters over TCP.

Channels (at least one; every option may be combined with the others):
  --tcp ADDR:PORT      listen for TCP connections on the IPv4 address ADDR, port PORT
                       (repeatable; PORT 0 picks a free port, named in the log). Any number of
                       connections, each read until the sender closes it.
  --serial             create a pseudo-terminal and print its slave path (e.g. /dev/pts/7) as
                       the first line of standard output. Data written to the slave is received;
                       the line settings the sender chose are logged when data arrives.
  --fifo PATH          create the FIFO PATH (or use an existing one) as a stand-in for a USB or
                       parallel device node and read what is written to it (repeatable).
  --usb-tree DIR --vid HHHH --pid HHHH
                       build a fake sysfs and /dev tree under DIR holding one USB printer with
                       the given vendor and product ids (hexadecimal): DIR/sys/... as Linux lays
                       it out (bus/usb/devices/1-1, class/usbmisc/lp0) and the node DIR/dev/usb/lp0
                       as a FIFO that is read. Run the program under test with
                       PRINTER_TOOLS_SYSFS_ROOT=DIR/sys PRINTER_TOOLS_DEV_ROOT=DIR/dev.
  --usb-pty            with --usb-tree: the node is a link to a pty the printer reads, so a
                       writer stalls once the printer stops reading (see --stall-after).
  --usb-hold MS|never  with --usb-tree: the FIFO node takes each write at once, but the printer
                       ends the transfer (reads the bytes) only MS milliseconds later, or never
                       (a printer off line or out of paper), as a USB printer's driver reports
                       transfers. Bytes still held when the writer closes the node are dropped,
                       as closing a USB printer node cancels its pending transfer.
  --udp ADDR           answer network discovery on UDP port 6001 of the IPv4 address ADDR, as a
                       printer with IP address ADDR, mask 255.255.255.0, the gateway .1 of its
                       network and MAC 02.50.<third and fourth octet of ADDR>.00.00. A search is
                       answered with the printer's record, a set request with the password
                       60417395 by taking the new IP, mask, gateway and MAC and answering with
                       the new record, a wrong password by the refusal 90 81. Answers go to the
                       sender's address and port. Run the program under test with
                       PRINTER_TOOLS_BROADCAST=ADDR, so that its requests reach ADDR.
  --udp-id ID          the device id of that printer (decimal, default 20250001).
  --udp-printers N     answer each search as N distinct printers (1 to 65536; default 1): printer
                       k has device id ID+k, IP address ADDR+k and MAC ...<k as two bytes>.
  --udp-broadcast      also hear requests broadcast to 255.255.255.255 (a second socket on
                       255.255.255.255:6001), for a printer in a network namespace of its own.
                       Never use it on a machine's real network.

Answers and recording:
  --record FILE        append every byte received on any channel, in order of arrival, to FILE
                       (written through after each read).
  --net IP,MASK,GW,MAC answer the network parameter query 10 04 13 on a TCP connection at once
                       with 18 bytes: IP, mask, gateway (4 bytes each, first field first) and
                       MAC (6 bytes), e.g. 127.0.20.5,255.255.255.0,127.0.20.1,02:03:04:0a:fd:09.
                       Without --net the query is logged but not answered.
  --status HH          the status byte written back on the serial line for 10 04 01 and 1B 76
                       (hexadecimal, default 00 = online).
  --help               show this text.

)" + FaultUsage() +
         R"(
Standard output: the pty path first (with --serial), one line per listener, then
"virtual-printer ready" once every channel is up. After that one line per event, each starting
with its channel in brackets, for example:
  [tcp 127.0.20.1:9100 #3] connected from 127.0.0.1:51234
  [tcp 127.0.20.1:9100 #3] print mode: Chinese (1B 4E 03 01)
  [tcp 127.0.20.1:9100 #3] closed after 4 bytes
  [serial /dev/pts/7] serial line: 38400 8N1 CTS
  [serial /dev/pts/7] status query answered: 00
  [fifo /tmp/lp0] Bluetooth name: "Bluetooth Printer" (1F 11 08 01 11)
  [udp 127.0.30.1:6001] from 127.0.0.1:6001: search answered as 1 printer (device 20250001, ...)
Known commands show their name, value and bytes; text shows as "text: ...", line feeds as
"line feed", anything else as "unknown: 1B 99". A header whose text comes in a later write (on
TCP: on the next connection) is shown once the text has arrived, or after one quiet second as
incomplete. Data after an upgrade announce is counted until the channel is quiet for a second.

Stops on SIGTERM or SIGINT and removes the FIFOs and tree entries it created.
)";
}

}  // namespace virtual_printer
