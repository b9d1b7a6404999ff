#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/device_io.h"
#include "platform/file_handle.h"

namespace platform {

// How long a TCP connect may take before it counts as timed out. The Linux default (about two
// minutes of SYN retries) would freeze the window; a printer on the local network answers in
// milliseconds, so three seconds is ample.
inline constexpr std::chrono::milliseconds kTcpConnectTimeout{3000};

enum class TcpConnectError { None, SocketFailed, ConnectFailed };

struct TcpConnection {
  FileHandle socket;  // valid once the socket exists, connected only when error is None
  TcpConnectError error = TcpConnectError::None;
};

// Connects an IPv4 stream socket to the address (host order, first field in the most significant
// byte) and port, waiting at most `timeout`. The returned socket is in blocking mode.
TcpConnection ConnectTcp(std::uint32_t address, std::uint16_t port,
                         std::chrono::milliseconds timeout = kTcpConnectTimeout);

// Receives what has already arrived on a connected socket, at most `maxBytes`, without waiting.
std::vector<std::uint8_t> ReceiveAvailable(int socket, std::size_t maxBytes);

// Whether a send waits for the printer's acknowledgement of every byte, or ends once the
// connection has taken them all (a series of sends can then be confirmed once, at its end, with
// WaitDelivered).
enum class TcpDelivery { Acknowledged, Queued };

// Sends the whole buffer on a connected socket without raising SIGPIPE, then (Acknowledged)
// waits until the printer has acknowledged every byte (the socket's queue of unsent and
// unacknowledged bytes, SIOCOUTQ, is empty), all within `bound` (see WriteAll for its scope).
// Bytes the kernel has only queued are not delivered: a printer that stops reading, closes or
// resets before it has taken everything makes the send fail (or time out) instead of counting
// as a success with the rest lost.
WriteStatus SendAll(int socket, const std::uint8_t* data, std::size_t size,
                    std::chrono::milliseconds bound, const WriteProgress& progress = {});
// The same with the bound's scope and the delivery chosen.
WriteStatus SendAll(int socket, const std::uint8_t* data, std::size_t size,
                    std::chrono::milliseconds bound, BoundScope scope,
                    TcpDelivery delivery = TcpDelivery::Acknowledged);

// Waits until the printer has acknowledged every byte sent on the socket, within `bound` (for
// BoundScope::EachWait: the time starts again whenever it acknowledges more); fails when it
// closes or resets first.
WriteStatus WaitDelivered(int socket, std::chrono::milliseconds bound,
                          BoundScope scope = BoundScope::WholeWrite);

// The socket's pending error (SO_ERROR), 0 when there is none: a reset that arrived after the
// bytes were acknowledged, seen before the socket is closed.
int PendingSocketError(int socket);

// After a send the printer acknowledged in full: waits up to `linger` for the reset a printer
// sends when it closes with bytes it never read (it took part of the data and hung up), and gives
// the socket's error, 0 when none came. A printer that closes after reading everything ends the
// wait early without an error.
int LateResetWithin(int socket, std::chrono::milliseconds linger);

}  // namespace platform
