#include "cli/port_target.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>

#include "platform/device_io.h"
#include "platform/open_failure.h"
#include "platform/port_catalogue.h"
#include "platform/tcp_client.h"
#include "platform/usb_devices.h"

namespace cli {
namespace {

// Bytes per second assumed for devices that have no line speed of their own (USB, LPT).
constexpr int kDeviceBytesPerSecond = 10000;

std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

std::string WriteFailure(const std::string& where, platform::WriteStatus status) {
  return where + (status == platform::WriteStatus::TimedOut
                      ? ": the printer did not take the data in time"
                      : ": the printer is not connected or dropped the connection");
}

std::string OpenFailure(const std::string& where, const std::string& path, int error) {
  std::string message = where + ": cannot open " + path + ": " + std::strerror(error);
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
  const platform::WriteStatus status =
      platform::SendAll(connection.socket.get(), bytes.data(), bytes.size(),
                        platform::WriteBound(bytes.size(), kDeviceBytesPerSecond));
  if (status != platform::WriteStatus::Complete) {
    return WriteFailure(target.name, status);
  }
  if (platform::PendingSocketError(connection.socket.get()) != 0) {
    return WriteFailure(target.name, platform::WriteStatus::Failed);
  }
  return {};
}

std::string DevicePath(const PortTarget& target) {
  if (target.kind != PortTarget::Kind::Usb) {
    return platform::DevicePathForPort(Upper(target.name));
  }
  const auto printers = platform::PresentUsbPrinterInterfaces();
  return printers.empty() ? std::string() : printers.front().devicePath;
}

int BytesPerSecond(const PortTarget& target) {
  return target.kind == PortTarget::Kind::Serial ? target.baud / 10 : kDeviceBytesPerSecond;
}

std::string SendToDevice(const PortTarget& target, const protocol::Bytes& bytes) {
  std::string failure;
  const platform::FileHandle handle = OpenDevice(target, failure);
  return handle.valid() ? WriteToDevice(target, handle.get(), bytes) : failure;
}

std::optional<PortTarget> ParseTcp(const std::string& text) {
  PortTarget target;
  target.kind = PortTarget::Kind::Tcp;
  target.name = text;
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
  const auto [last, error] = std::from_chars(begin, end, number);
  return error == std::errc() && last == end && number >= lowest && number <= highest;
}

}  // namespace

std::optional<PortTarget> ParsePort(const std::string& text, int baud) {
  const std::string upper = Upper(text);
  if (upper.rfind("TCP:", 0) == 0) {
    return ParseTcp(text);
  }
  PortTarget target;
  target.name = text;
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

platform::FileHandle OpenDevice(const PortTarget& target, std::string& failure) {
  const std::string path = DevicePath(target);
  if (path.empty()) {
    failure = target.name + ": no such port on this computer";
    return {};
  }
  errno = 0;
  platform::FileHandle handle;
  switch (target.kind) {
    case PortTarget::Kind::Usb:
      handle = platform::OpenUsbPrinter(path);
      break;
    case PortTarget::Kind::Parallel:
      handle = platform::OpenParallelPort(path);
      break;
    case PortTarget::Kind::Serial:
      handle = platform::OpenSerialPort(path, target.baud);
      break;
    case PortTarget::Kind::Tcp:
      break;
  }
  if (!handle.valid()) {
    failure = OpenFailure(target.name, path, errno);
  }
  return handle;
}

std::string WriteToDevice(const PortTarget& target, int fd, const protocol::Bytes& bytes) {
  const auto bound = platform::WriteBound(bytes.size(), BytesPerSecond(target));
  const platform::WriteStatus status = platform::WriteAll(fd, bytes.data(), bytes.size(), bound);
  if (status != platform::WriteStatus::Complete) {
    return WriteFailure(target.name, status);
  }
  return platform::WaitUntilSent(fd, bound)
             ? std::string()
             : WriteFailure(target.name, platform::WriteStatus::TimedOut);
}

std::string SendToPort(const PortTarget& target, const protocol::Bytes& bytes) {
  return target.kind == PortTarget::Kind::Tcp ? SendToTcp(target, bytes)
                                              : SendToDevice(target, bytes);
}

}  // namespace cli
