/*
 * Turns the text of a --port option into a PortTarget and sends bytes to it, reporting every
 * failure as text that names the port; an empty string means success. SendToPort takes one of two
 * paths. For TCP it connects, sends with SendAll, then looks briefly for a late reset. For a
 * device it calls FindDeviceNode to resolve the node (for USB by searching present devices),
 * OpenDevice to open it by kind, and WriteToDevice to write with a time bound taken from the line
 * speed. OpenDevice and WriteToDevice are also exposed on their own.
 */
#include "cli/port_target.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>

#include "platform/ascii_upper.h"
#include "platform/device_io.h"
#include "platform/open_failure.h"
#include "platform/port_catalogue.h"
#include "platform/tcp_client.h"
#include "platform/transfer_completion.h"
#include "platform/usb_acceptance.h"
#include "platform/usb_devices.h"

namespace cli {
namespace {

// Bytes per second assumed for devices that have no line speed of their own (USB, LPT).
constexpr int kDeviceBytesPerSecond = 10000;
// How long a TCP send looks for a printer's reset after the printer acknowledged every byte.
constexpr std::chrono::milliseconds kLateResetWait{100};

std::string WriteFailure(const std::string& where, platform::WriteStatus status) {
  // Only TimedOut has its own wording; every other non-complete status is reported as a dropped
  // connection.
  return where + (status == platform::WriteStatus::TimedOut
                      ? ": the printer did not take the data in time"
                      : ": the printer is not connected or dropped the connection");
}

std::string OpenFailure(const std::string& where, const std::string& path, int error) {
  std::string message = where + ": cannot open " + path + ": " + std::strerror(error);
  // Platform advice is appended on a second line only when the platform has some for this path and
  // error number.
  const std::string details = platform::OpenFailureDetails(path, error);
  if (!details.empty()) {
    message += "\n" + details;
  }
  return message;
}

std::string SendToTcp(const PortTarget& target, const protocol::Bytes& bytes) {
  platform::TcpConnection connection = platform::ConnectTcp(target.address, target.port);
  if (connection.error != platform::TcpConnectError::None) {
    return target.name + ": connection timed out or refused";
  }
  // TCP has no line speed, so the bound is computed from the byte count at the same fixed rate
  // used for USB and LPT.
  const platform::WriteStatus status =
      platform::SendAll(connection.socket.get(), bytes.data(), bytes.size(),
                        platform::WriteBound(bytes.size(), kDeviceBytesPerSecond));
  if (status != platform::WriteStatus::Complete) {
    return WriteFailure(target.name, status);
  }
  // A printer that took part of the bytes and hung up resets the connection only once the rest
  // has arrived; closing at once would count the lost bytes as sent.
  if (platform::LateResetWithin(connection.socket.get(), kLateResetWait) != 0) {
    // A reset seen in that short wait is reported with the same wording as a dropped connection.
    return WriteFailure(target.name, platform::WriteStatus::Failed);
  }
  return {};
}

// The node a port names and how messages name it; `failure` set when there is none.
struct DeviceNode {
  std::string path;
  std::string where;
  std::string failure;
};

// The USB printer as the connection bar chooses it: the first present device (in bus order)
// whose vendor/product pair is in the table, written through its printer-class node.
DeviceNode UsbNode(const PortTarget& target) {
  const auto pair = platform::FindUsbPrinter(platform::PresentUsbDevices());
  if (!pair) {
    return {{}, {}, target.name + ": no USB printer of a supported model is present"};
  }
  const std::string printer = pair->vendor + " " + pair->product;
  const auto path =
      platform::FindDeviceInterfacePath(platform::PresentUsbPrinterInterfaces(), *pair);
  if (!path) {
    return {{},
            {},
            target.name + ": the USB printer " + printer +
                " has no printer-class node (is the usblp driver loaded?)"};
  }
  return {*path, target.name + " (" + printer + " at " + *path + ")", {}};
}

DeviceNode FindDeviceNode(const PortTarget& target) {
  if (target.kind == PortTarget::Kind::Usb) {
    return UsbNode(target);
  }
  // The port text is upper-cased before the catalogue lookup, so "com3" and "COM3" reach the same
  // node; an empty path means the catalogue knows no such port.
  const std::string path = platform::DevicePathForPort(platform::AsciiUpper(target.name));
  if (path.empty()) {
    return {{}, {}, target.name + ": no such port on this computer"};
  }
  return {path, target.name, {}};
}

int BytesPerSecond(const PortTarget& target) {
  // Only serial ports use their baud rate, at ten line bits per byte: 9600 baud gives 960 bytes
  // per second.
  return target.kind == PortTarget::Kind::Serial ? target.baud / 10 : kDeviceBytesPerSecond;
}

std::string SendToDevice(const PortTarget& target, const protocol::Bytes& bytes) {
  const OpenedDevice device = OpenDevice(target);
  return device.handle.valid() ? WriteToDevice(target, device, bytes) : device.failure;
}

std::optional<PortTarget> ParseTcp(const std::string& text) {
  PortTarget target;
  target.kind = PortTarget::Kind::Tcp;
  target.name = text;
  // ParsePort calls this only after matching "TCP:" in any letter case, so dropping four
  // characters removes the prefix; `name` keeps the text as written.
  std::string host = text.substr(4);
  const auto colon = host.find(':');
  if (colon != std::string::npos) {
    const std::string portText = host.substr(colon + 1);
    unsigned port = 0;
    const auto [end, error] =
        std::from_chars(portText.data(), portText.data() + portText.size(), port);
    if (error != std::errc() || end != portText.data() + portText.size() || port == 0 ||
        port > 65535) {
      return std::nullopt;
    }
    target.port = static_cast<std::uint16_t>(port);
    host.resize(colon);
  }
  in_addr address{};
  // AF_INET accepts only dotted-decimal IPv4, so host names and IPv6 addresses are refused.
  if (inet_pton(AF_INET, host.c_str(), &address) != 1) {
    return std::nullopt;
  }
  target.address = ntohl(address.s_addr);
  return target;
}

bool IsNumberedPort(const std::string& upper, std::string_view prefix, int lowest, int highest) {
  if (upper.rfind(prefix, 0) != 0 || upper.size() == prefix.size()) {
    return false;
  }
  int number = 0;
  const char* begin = upper.data() + prefix.size();
  const char* end = upper.data() + upper.size();
  // The digits must run to the end of the text and fall in range: "COM3" passes, "COM3A" stops at
  // 'A' and fails, "LPT3" is out of range, and "COM-1" parses as -1 and fails.
  const auto [last, error] = std::from_chars(begin, end, number);
  return error == std::errc() && last == end && number >= lowest && number <= highest;
}

}  // namespace

std::optional<PortTarget> ParsePort(const std::string& text, int baud) {
  const std::string upper = platform::AsciiUpper(text);
  // TCP is matched first and parsed from the original text, so the host part keeps its case.
  if (upper.rfind("TCP:", 0) == 0) {
    return ParseTcp(text);
  }
  PortTarget target;
  target.name = text;
  // Every kind records the baud rate, but only serial uses it, both when opening and for the write
  // bound.
  target.baud = baud;
  if (upper == "USB") {
    target.kind = PortTarget::Kind::Usb;
  } else if (IsNumberedPort(upper, "LPT", 1, 2)) {
    target.kind = PortTarget::Kind::Parallel;
  } else if (IsNumberedPort(upper, "COM", 1, 256)) {
    target.kind = PortTarget::Kind::Serial;
  } else {
    return std::nullopt;
  }
  return target;
}

OpenedDevice OpenDevice(const PortTarget& target) {
  DeviceNode node = FindDeviceNode(target);
  // The handle starts invalid, and a failed node lookup returns with its failure already copied
  // in.
  OpenedDevice device{{}, node.path, node.where, node.failure};
  if (!node.failure.empty()) {
    return device;
  }
  // errno is cleared so that the message reports the error of this open.
  errno = 0;
  switch (target.kind) {
    case PortTarget::Kind::Usb:
      device.handle = platform::OpenUsbPrinter(node.path);
      break;
    case PortTarget::Kind::Parallel:
      device.handle = platform::OpenParallelPort(node.path);
      break;
    case PortTarget::Kind::Serial:
      device.handle = platform::OpenSerialPort(node.path, target.baud);
      break;
    case PortTarget::Kind::Tcp:
      // TCP has no device node to open, so its handle stays invalid and is reported as an open
      // failure below.
      break;
  }
  if (!device.handle.valid()) {
    device.failure = OpenFailure(node.where, node.path, errno);
  }
  return device;
}

std::string WriteToDevice(const PortTarget& target, const OpenedDevice& device,
                          const protocol::Bytes& bytes) {
  const int fd = device.handle.get();
  // The time allowed grows with the byte count and shrinks with the line speed.
  const auto bound = platform::WriteBound(bytes.size(), BytesPerSecond(target));
  // Written means passed on to the printer: a serial line has sent the bytes and a USB printer's
  // transfer has ended, before the node closes.
  const platform::WriteStatus status = platform::WriteAll(fd, bytes.data(), bytes.size(), bound);
  if (status == platform::WriteStatus::Complete) {
    return {};
  }
  std::string failure = WriteFailure(device.where, status);
  // When the driver can explain the failure, its explanation follows on a second line.
  const std::string details = platform::WriteFailureDetails(device.path, fd);
  if (!details.empty()) {
    failure += "\n" + details;
  }
  return failure;
}

std::string SendToPort(const PortTarget& target, const protocol::Bytes& bytes) {
  return target.kind == PortTarget::Kind::Tcp ? SendToTcp(target, bytes)
                                              : SendToDevice(target, bytes);
}

}  // namespace cli
