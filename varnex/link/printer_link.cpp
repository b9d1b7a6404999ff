#include "varnex/link/printer_link.h"

#include <cerrno>

#include "platform/device_io.h"
#include "platform/open_failure.h"
#include "platform/port_catalogue.h"
#include "platform/usb_acceptance.h"
#include "platform/usb_devices.h"
#include "varnex/link/link_messages.h"

namespace varnex::link {
namespace {

// The message a send or connect result shows; 0 for none.
int MessageFor(SendResult result) {
  switch (result) {
    case SendResult::NoIpAddress:
      return kNoIpAddress;
    case SendResult::SocketFailed:
      return kSocketFailed;
    case SendResult::ConnectTimedOut:
      return kConnectionTimedOut;
    case SendResult::PortLost:
    case SendResult::NotDelivered:
      return kPrinterNotConnected;
    case SendResult::Written:
    case SendResult::Cancelled:
      break;
  }
  return 0;
}

}  // namespace

PrinterLink::PrinterLink(LinkReporter& reporter, platform::Sleeper& sleeper)
    : reporter_(reporter), sleeper_(sleeper) {}

HandleState PrinterLink::handleState() const {
  return m_portHandleInvalid ? HandleState::Invalid : HandleState::None;
}

bool PrinterLink::Connect(const BarInputs& inputs) {
  m_portHandleInvalid = false;

  const PortKind kind = PortKindFromText(inputs.portText);
  bool connected = false;
  switch (kind) {
    case PortKind::Usb:
      connected = ConnectUsb();
      break;
    case PortKind::Ethernet:
      connected = ConnectEthernet(inputs);
      break;
    case PortKind::Lpt1:
    case PortKind::Lpt2:
    case PortKind::Serial:
      connected = ConnectByOpening(inputs);
      break;
  }
  if (connected) {
    m_connected = true;
  }
  return connected;
}

bool PrinterLink::ConnectUsb() {
  const auto pair = platform::FindUsbPrinter(platform::PresentUsbDevices());
  if (!pair) {
    reporter_.ShowMessage(kPrinterNotConnected);
    return false;
  }
  const auto path =
      platform::FindDeviceInterfacePath(platform::PresentUsbPrinterInterfaces(), *pair);
  if (!path) {
    reporter_.ShowMessage(kPrinterNotConnected);
    return false;
  }
  m_usbDevicePath = *path;
  // The Linux USB printer driver lets one process hold the node open at a time (a second open
  // fails with EBUSY), and every send opens it again, so the check's handle is closed at once.
  // A failed open still connects; the slot remembers it and the next send reports it.
  const platform::FileHandle check = platform::OpenUsbPrinter(m_usbDevicePath);
  m_portHandleInvalid = !check.valid();
  return true;
}

bool PrinterLink::ConnectEthernet(const BarInputs& inputs) {
  if (!OpenTcp(inputs.ipAddress)) {
    return false;
  }
  sleeper_.Sleep(kTcpSettle);
  m_socket.reset();
  return true;
}

bool PrinterLink::ConnectByOpening(const BarInputs& inputs) {
  const SendTarget target = TargetFor(inputs);
  platform::FileHandle handle = OpenPort(target);
  if (!handle.valid()) {
    reporter_.ShowMessage(kPortOccupied, platform::OpenFailureDetails(target.devicePath, errno));
    return false;
  }
  return true;  // the handle closes here; every send opens the port again
}

SendTarget PrinterLink::TargetFor(const BarInputs& inputs) const {
  SendTarget target;
  target.kind = PortKindFromText(inputs.portText);
  switch (target.kind) {
    case PortKind::Usb:
      target.devicePath = m_usbDevicePath;
      break;
    case PortKind::Lpt1:
    case PortKind::Lpt2:
    case PortKind::Serial:
      target.devicePath = platform::DevicePathForPort(inputs.portText);
      break;
    case PortKind::Ethernet:
      break;
  }
  target.baud = BaudFromText(inputs.baudText);
  target.ipAddress = inputs.ipAddress;
  return target;
}

bool PrinterLink::OpenTcp(std::uint32_t address) {
  PrinterConnection connection = ConnectPrinter(address);
  if (connection.result != SendResult::Written) {
    reporter_.ShowMessage(MessageFor(connection.result));
    return false;
  }
  m_socket = std::move(connection.socket);
  return true;
}

void PrinterLink::Disconnect() {
  m_connected = false;
  m_portHandleInvalid = true;
  sleeper_.Sleep(kTcpSettle);
  m_socket.reset();
}

bool PrinterLink::Send(const BarInputs& inputs, const std::uint8_t* bytes, std::int32_t count) {
  const std::optional<SendTarget> target = BeginSend(inputs);
  if (!target) {
    return false;
  }
  // A negative count cannot describe a buffer; nothing is written.
  const std::size_t size = count > 0 ? static_cast<std::size_t>(count) : 0;
  if (count < 0 || (size > 0 && bytes == nullptr)) {
    return false;
  }
  // Each send opens the port afresh; the handle a USB connect left open is not written to.
  std::string failureDetails;
  const SendResult result =
      Transmit(*target, std::span<const std::uint8_t>(bytes, size), sleeper_, {}, &failureDetails);
  return Settle(result, failureDetails);
}

std::optional<SendTarget> PrinterLink::BeginSend(const BarInputs& inputs) {
  if (m_portHandleInvalid) {
    reporter_.ShowMessage(m_connected ? kPortOccupied : kPrinterNotConnected);
    m_portHandleInvalid = false;
    return std::nullopt;
  }
  if (!m_connected) {
    reporter_.ShowMessage(kPrinterNotConnected);
    return std::nullopt;
  }
  return TargetFor(inputs);
}

bool PrinterLink::Settle(SendResult result, const std::string& details) {
  if (result == SendResult::PortLost) {
    DropConnection(details);
  } else if (const int message = MessageFor(result); message != 0) {
    reporter_.ShowMessage(message);
  }
  return result == SendResult::Written;
}

void PrinterLink::DropConnection(const std::string& details) {
  reporter_.ShowMessage(kPrinterNotConnected, details);
  m_connected = false;
  m_portHandleInvalid = true;
  reporter_.ConnectionDropped();
}

}  // namespace varnex::link
