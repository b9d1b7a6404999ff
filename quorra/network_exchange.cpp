#include "quorra/network_exchange.h"

#include "platform/device_io.h"
#include "platform/tcp_client.h"

namespace quorra {
namespace {

// Throughput assumed for the bound of a network send; a printer on the local network takes far
// more.
constexpr int kNetworkBytesPerSecond = 100000;
// How long a send looks for a printer's reset after the printer acknowledged every byte.
constexpr std::chrono::milliseconds kLateResetWait{100};

// Connects and sends; the connected socket, or the error.
ExchangeError ConnectAndSend(platform::TcpConnection& connection, std::uint32_t address,
                             std::uint16_t port, std::span<const std::uint8_t> bytes,
                             std::chrono::milliseconds pause, platform::Sleeper& sleeper) {
  connection = platform::ConnectTcp(address, port);
  switch (connection.error) {
    case platform::TcpConnectError::SocketFailed:
      return ExchangeError::SocketFailed;
    case platform::TcpConnectError::ConnectFailed:
      return ExchangeError::ConnectFailed;
    case platform::TcpConnectError::None:
      break;
  }
  sleeper.Sleep(pause);
  const auto status = platform::SendAll(connection.socket.get(), bytes.data(), bytes.size(),
                                        platform::WriteBound(bytes.size(), kNetworkBytesPerSecond));
  return status == platform::WriteStatus::Complete ? ExchangeError::None
                                                   : ExchangeError::SendFailed;
}

}  // namespace

const Message& MessageFor(ExchangeError error, const ExchangeMessages& messages) {
  switch (error) {
    case ExchangeError::SocketFailed:
      return messages.socketFailed;
    case ExchangeError::ConnectFailed:
      return messages.connectFailed;
    case ExchangeError::SendFailed:
    case ExchangeError::None:
      break;
  }
  return messages.sendFailed;
}

QueryResult QueryNetworkParameters(std::uint32_t address, platform::Sleeper& sleeper,
                                   std::uint16_t port) {
  QueryResult result;
  platform::TcpConnection connection;
  result.error =
      ConnectAndSend(connection, address, port, protocol::kNetworkQuery, kBeforeQuery, sleeper);
  if (result.error != ExchangeError::None) {
    return result;
  }
  sleeper.Sleep(kAnswerWait);
  const auto answer =
      platform::ReceiveAvailable(connection.socket.get(), protocol::kNetworkAnswerSize);
  result.parameters = protocol::ReadNetworkAnswer(answer);
  result.received = answer.size();
  return result;
}

ExchangeError SendOnNewConnection(std::uint32_t address, std::span<const std::uint8_t> bytes,
                                  std::chrono::milliseconds pauseBeforeSend,
                                  platform::Sleeper& sleeper, std::uint16_t port) {
  platform::TcpConnection connection;
  const ExchangeError error =
      ConnectAndSend(connection, address, port, bytes, pauseBeforeSend, sleeper);
  // A printer that took part of the bytes and hung up resets the connection only once the rest
  // has arrived; closing at once would count the lost bytes as sent.
  if (error == ExchangeError::None &&
      platform::LateResetWithin(connection.socket.get(), kLateResetWait) != 0) {
    return ExchangeError::SendFailed;
  }
  return error;
}

}  // namespace quorra
