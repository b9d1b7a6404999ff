#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/sleeper.h"
#include "protocol/network_parameters.h"
#include "quorra/messages.h"

namespace quorra {

// TCP port of the printers' raw print service.
inline constexpr std::uint16_t kPrinterPort = 9100;

// The fixed pauses of the exchanges: before the query and before a network setting goes out
// (the printer gets time to take the connection), the time the printer has to answer the query,
// before a deferred send, and after the command that forgets the printer's old MAC address.
inline constexpr std::chrono::milliseconds kBeforeQuery{80};
inline constexpr std::chrono::milliseconds kAnswerWait{100};
inline constexpr std::chrono::milliseconds kBeforeNetworkSetting{80};
inline constexpr std::chrono::milliseconds kBeforeDeferredSend{10};
inline constexpr std::chrono::milliseconds kAfterNeighbourFlush{30};

enum class ExchangeError { None, SocketFailed, ConnectFailed, SendFailed };

// The message of a failed exchange.
const Message& MessageFor(ExchangeError error, const ExchangeMessages& messages);

struct QueryResult {
  ExchangeError error = ExchangeError::None;
  protocol::NetworkParameters parameters;  // zeros for what did not arrive
  std::size_t received = 0;                // answer bytes that arrived in time
};

// Reads the printer's network parameters: connects (at most 3 s), pauses 80 ms, sends 10 04 13,
// pauses 100 ms and takes the answer bytes that have arrived by then, at most 18. The address is
// in host order, first field in the most significant byte.
QueryResult QueryNetworkParameters(std::uint32_t address, platform::Sleeper& sleeper,
                                   std::uint16_t port = kPrinterPort);

// Sends the bytes over a new connection: connects (at most 3 s), pauses, sends everything (in a
// bounded time) and closes.
ExchangeError SendOnNewConnection(std::uint32_t address, std::span<const std::uint8_t> bytes,
                                  std::chrono::milliseconds pauseBeforeSend,
                                  platform::Sleeper& sleeper, std::uint16_t port = kPrinterPort);

}  // namespace quorra
