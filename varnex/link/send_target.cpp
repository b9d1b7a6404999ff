#include "varnex/link/send_target.h"

#include <cerrno>

#include "platform/open_failure.h"
#include "platform/tcp_client.h"
#include "platform/transfer_completion.h"

namespace varnex::link {
namespace {

// Throughput assumed for the write bound of USB and parallel ports (a slow printer still
// takes far more than this).
constexpr int kDeviceBytesPerSecond = 10000;
constexpr int kNetworkBytesPerSecond = 100000;

SendResult FromWriteStatus(platform::WriteStatus status) {
  switch (status) {
    case platform::WriteStatus::Complete:
      return SendResult::Written;
    case platform::WriteStatus::Cancelled:
      return SendResult::Cancelled;
    case platform::WriteStatus::Failed:
    case platform::WriteStatus::TimedOut:
      break;
  }
  return SendResult::PortLost;
}

// A TCP send that went wrong after the connection was made: the printer is still reachable for
// the next send, so the link stays connected.
SendResult OverTcp(SendResult result) {
  return result == SendResult::PortLost ? SendResult::NotDelivered : result;
}

SendResult TransmitTcp(const SendTarget& target, std::span<const std::uint8_t> bytes,
                       platform::Sleeper& sleeper, const platform::WriteProgress& progress) {
  PrinterConnection connection = ConnectPrinter(target.ipAddress);
  SendResult result = connection.result;
  if (result == SendResult::Written) {
    result = OverTcp(FromWriteStatus(
        platform::SendAll(connection.socket.get(), bytes.data(), bytes.size(),
                          platform::WriteBound(bytes.size(), kNetworkBytesPerSecond), progress)));
  }
  // The pause comes whatever happened; the socket closes after it.
  sleeper.Sleep(kTcpSettle);
  // A reset that came in during the pause means the printer did not take everything.
  if (result == SendResult::Written && platform::PendingSocketError(connection.socket.get()) != 0) {
    result = SendResult::NotDelivered;
  }
  return result;
}

}  // namespace

platform::FileHandle OpenPort(const SendTarget& target) {
  switch (target.kind) {
    case PortKind::Usb:
      return platform::OpenUsbPrinter(target.devicePath);
    case PortKind::Lpt1:
    case PortKind::Lpt2:
      return platform::OpenParallelPort(target.devicePath);
    case PortKind::Serial:
      return platform::OpenSerialPort(target.devicePath, target.baud);
    case PortKind::Ethernet:
      break;
  }
  return platform::FileHandle();
}

PrinterConnection ConnectPrinter(std::uint32_t address) {
  // The address is checked before anything goes on the wire, so a blank control makes no
  // traffic at all.
  if (address == 0) {
    return {platform::FileHandle(), SendResult::NoIpAddress};
  }
  platform::TcpConnection connection = platform::ConnectTcp(address, kPrinterTcpPort);
  switch (connection.error) {
    case platform::TcpConnectError::SocketFailed:
      return {std::move(connection.socket), SendResult::SocketFailed};
    case platform::TcpConnectError::ConnectFailed:
      return {platform::FileHandle(), SendResult::ConnectTimedOut};
    case platform::TcpConnectError::None:
      break;
  }
  return {std::move(connection.socket), SendResult::Written};
}

SendResult Transmit(const SendTarget& target, std::span<const std::uint8_t> bytes,
                    platform::Sleeper& sleeper, const platform::WriteProgress& progress,
                    std::string* failureDetails) {
  if (target.kind == PortKind::Ethernet) {
    return TransmitTcp(target, bytes, sleeper, progress);
  }
  platform::FileHandle port = OpenPort(target);
  if (!port.valid()) {
    if (failureDetails != nullptr) {
      *failureDetails = platform::OpenFailureDetails(target.devicePath, errno);
    }
    return SendResult::PortLost;
  }
  const int bytesPerSecond =
      target.kind == PortKind::Serial ? target.baud / 10 : kDeviceBytesPerSecond;
  // The write ends once the device has passed the bytes on to the printer, before the port
  // closes: a USB printer's transfer still pending at the close would be cancelled.
  const SendResult result = FromWriteStatus(
      platform::WriteAll(port.get(), bytes.data(), bytes.size(),
                         platform::WriteBound(bytes.size(), bytesPerSecond), progress));
  if (result == SendResult::PortLost && failureDetails != nullptr) {
    *failureDetails = platform::WriteFailureDetails(target.devicePath, port.get());
  }
  return result;
}

}  // namespace varnex::link
