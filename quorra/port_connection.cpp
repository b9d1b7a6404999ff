#include "quorra/port_connection.h"

#include <cerrno>
#include <string>

#include "platform/open_failure.h"
#include "platform/port_catalogue.h"
#include "platform/transfer_completion.h"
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
  failureDetails_.clear();
  devicePath_.clear();
  const std::string name(portText);
  std::string& devicePath = devicePath_;
  switch (PortChoiceFromText(portText)) {
    case PortChoice::Usb: {
      const auto printers = platform::PresentUsbPrinterInterfaces();
      if (printers.empty()) {
        return OpenResult::NoUsbDevice;
      }
      devicePath = printers.front().devicePath;
      handle_ = platform::OpenUsbPrinter(devicePath);
      invalid_ = !handle_.valid();
      break;
    }
    case PortChoice::Lpt:
      devicePath = platform::DevicePathForPort(name);
      handle_ = platform::OpenParallelPort(devicePath);
      break;
    case PortChoice::Serial: {
      const int baud = SerialBaudFromText(baudText);
      devicePath = platform::DevicePathForPort(name);
      handle_ = platform::OpenSerialPort(devicePath, baud);
      bytesPerSecond_ = baud / kBitsPerSerialByte;
      break;
    }
    case PortChoice::Ethernet:
      return OpenResult::Occupied;  // a network printer has no port handle
  }
  if (!handle_.valid()) {
    failureDetails_ = platform::OpenFailureDetails(devicePath, errno);
    if (!invalid_) {
      return OpenResult::Occupied;
    }
  }
  if (handle_.valid()) {
    // Only what came in before is stale. Output is not dropped: on a pty or an adapter, bytes
    // the previous handle wrote may still wait for the far end, and they belong to the printer.
    platform::DiscardPendingInput(handle_.get());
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
  const auto bound = platform::WriteBound(bytes.size(), bytesPerSecond_, fixedWriteAllowance_);
  // The bytes count as written once the device has passed them on (a serial line has sent them,
  // a USB printer's transfer has ended), so the close of the reconnect neither hangs nor cancels.
  const auto status = platform::WriteAll(handle_.get(), bytes.data(), bytes.size(), bound);
  if (status != platform::WriteStatus::Complete) {
    failureDetails_ = platform::WriteFailureDetails(devicePath_, handle_.get());
  }
  return status;
}

}  // namespace quorra
