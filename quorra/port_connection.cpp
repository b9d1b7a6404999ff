#include "quorra/port_connection.h"

#include <string>

#include "platform/port_catalogue.h"
#include "platform/usb_devices.h"
#include "quorra/port_choice.h"

namespace quorra {
namespace {

// Throughput assumed for the write bound of USB and parallel ports (a slow printer still takes
// far more than this).
constexpr int kDeviceBytesPerSecond = 10000;
// A serial line carries a start bit, eight data bits and a stop bit per byte.
constexpr int kBitsPerSerialByte = 10;

}  // namespace

PortConnection::PortConnection(std::chrono::milliseconds fixedWriteAllowance)
    : fixedWriteAllowance_(fixedWriteAllowance) {}

PortConnection::OpenResult PortConnection::Open(std::string_view portText,
                                                std::string_view baudText) {
  Close();
  bytesPerSecond_ = kDeviceBytesPerSecond;
  const std::string name(portText);
  switch (PortChoiceFromText(portText)) {
    case PortChoice::Usb: {
      const auto printers = platform::PresentUsbPrinterInterfaces();
      if (printers.empty()) {
        return OpenResult::NoUsbDevice;
      }
      handle_ = platform::OpenUsbPrinter(printers.front().devicePath);
      invalid_ = !handle_.valid();
      break;
    }
    case PortChoice::Lpt:
      handle_ = platform::OpenParallelPort(platform::DevicePathForPort(name));
      break;
    case PortChoice::Serial: {
      const int baud = SerialBaudFromText(baudText);
      handle_ = platform::OpenSerialPort(platform::DevicePathForPort(name), baud);
      bytesPerSecond_ = baud / kBitsPerSerialByte;
      break;
    }
    case PortChoice::Ethernet:
      return OpenResult::Occupied;  // a network printer has no port handle
  }
  if (!handle_.valid() && !invalid_) {
    return OpenResult::Occupied;
  }
  if (handle_.valid()) {
    platform::PurgePort(handle_.get());
  }
  return OpenResult::Opened;
}

void PortConnection::Close() {
  handle_.reset();
  invalid_ = false;
}

platform::WriteStatus PortConnection::Write(std::span<const std::uint8_t> bytes) {
  if (!handle_.valid()) {
    return platform::WriteStatus::Failed;
  }
  const auto status =
      platform::WriteAll(handle_.get(), bytes.data(), bytes.size(),
                         platform::WriteBound(bytes.size(), bytesPerSecond_, fixedWriteAllowance_));
  if (status != platform::WriteStatus::Complete) {
    platform::PurgePort(handle_.get());
  }
  return status;
}

}  // namespace quorra
