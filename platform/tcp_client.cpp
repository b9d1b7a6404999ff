#include "platform/tcp_client.h"

#include "platform/bounded_write.h"
#include "platform/poll_wait.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

namespace platform {
namespace {

bool SetBlocking(int fd, bool blocking) {
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0) {
    return false;
  }
  return ::fcntl(fd, F_SETFL, blocking ? (flags & ~O_NONBLOCK) : (flags | O_NONBLOCK)) == 0;
}

// Waits until the printer has acknowledged every byte sent on the socket, or fails when it
// resets or closes first, or times out at `deadline`. With a `restart` bound, each
// acknowledgement of more bytes moves the deadline to that long from then.
WriteStatus WaitDeliveredUntil(int socket, SteadyTime deadline,
                               std::chrono::milliseconds restart = std::chrono::milliseconds(0)) {
  // The queue empties as the printer's acknowledgements arrive; on a local network that takes
  // a round trip, so the first looks come quickly (from 50 microseconds on) and later ones back
  // off.
  std::chrono::microseconds pause(50);
  int lastUnacknowledged = -1;
  for (;;) {
    if (PendingSocketError(socket) != 0) {
      return WriteStatus::Failed;
    }
    int unacknowledged = 0;
    if (::ioctl(socket, SIOCOUTQ, &unacknowledged) != 0) {
      return WriteStatus::Failed;
    }
    if (unacknowledged == 0) {
      return WriteStatus::Complete;
    }
    if (restart.count() > 0 && lastUnacknowledged >= 0 && unacknowledged < lastUnacknowledged) {
      deadline = DeadlineAfter(restart);
    }
    lastUnacknowledged = unacknowledged;
    const auto now = std::chrono::steady_clock::now();
    if (now >= deadline) {
      return WriteStatus::TimedOut;
    }
    if (pause < std::chrono::milliseconds(1)) {
      // Shorter than poll can wait; an error or a hang-up is seen at the next look.
      std::this_thread::sleep_for(pause);
    } else {
      // Waits for nothing but an error or a hang-up, which end the wait early.
      short revents = 0;
      if (PollUntil(socket, 0, std::min<SteadyTime>(deadline, now + pause), revents) < 0) {
        return WriteStatus::Failed;
      }
      if ((revents & (POLLERR | POLLHUP)) != 0) {
        // The printer closed or reset its side before it had acknowledged everything.
        return WriteStatus::Failed;
      }
    }
    pause = std::min<std::chrono::microseconds>(pause * 2, std::chrono::milliseconds(20));
  }
}

// Sends everything within `bound`, then, unless only queueing was asked for, waits for the
// printer's acknowledgement (bounded per wait with BoundScope::EachWait).
WriteStatus SendWithin(int socket, const std::uint8_t* data, std::size_t size,
                       std::chrono::milliseconds bound, const WriteProgress& progress,
                       BoundScope scope, TcpDelivery delivery) {
  const SteadyTime deadline = DeadlineAfter(bound);
  const WriteStatus sent = detail::WriteWithin(
      socket, data, size, bound,
      [socket](const std::uint8_t* from, std::size_t n) {
        return ::send(socket, from, n, MSG_NOSIGNAL | MSG_DONTWAIT);
      },
      progress, scope);
  if (sent != WriteStatus::Complete || delivery == TcpDelivery::Queued) {
    return sent;
  }
  if (scope == BoundScope::EachWait) {
    return WaitDeliveredUntil(socket, DeadlineAfter(bound), bound);
  }
  return WaitDeliveredUntil(socket, deadline);
}

}  // namespace

TcpConnection ConnectTcp(std::uint32_t address, std::uint16_t port,
                         std::chrono::milliseconds timeout) {
  TcpConnection connection;
  connection.socket = FileHandle(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!connection.socket.valid()) {
    connection.error = TcpConnectError::SocketFailed;
    return connection;
  }
  const int fd = connection.socket.get();
  sockaddr_in peer{};
  peer.sin_family = AF_INET;
  peer.sin_port = htons(port);
  peer.sin_addr.s_addr = htonl(address);

  connection.error = TcpConnectError::ConnectFailed;
  if (!SetBlocking(fd, false)) {
    return connection;
  }
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) != 0) {
    if (errno != EINPROGRESS) {
      return connection;
    }
    short revents = 0;
    if (PollUntil(fd, POLLOUT, DeadlineAfter(timeout), revents) != 1 ||
        PendingSocketError(fd) != 0) {
      return connection;
    }
  }
  if (SetBlocking(fd, true)) {
    connection.error = TcpConnectError::None;
  }
  return connection;
}

std::vector<std::uint8_t> ReceiveAvailable(int socket, std::size_t maxBytes) {
  std::vector<std::uint8_t> received(maxBytes);
  std::size_t count = 0;
  while (count < maxBytes) {
    const ssize_t got = ::recv(socket, received.data() + count, maxBytes - count, MSG_DONTWAIT);
    if (got > 0) {
      count += static_cast<std::size_t>(got);
    } else if (got < 0 && errno == EINTR) {
      continue;
    } else {
      break;  // nothing more has arrived, the peer closed, or the socket failed
    }
  }
  received.resize(count);
  return received;
}

int PendingSocketError(int socket) {
  int socketError = 0;
  socklen_t length = sizeof socketError;
  if (::getsockopt(socket, SOL_SOCKET, SO_ERROR, &socketError, &length) != 0) {
    return errno;
  }
  return socketError;
}

int LateResetWithin(int socket, std::chrono::milliseconds linger) {
  short revents = 0;
  if (PollUntil(socket, POLLRDHUP, DeadlineAfter(linger), revents) < 0) {
    return errno;
  }
  return PendingSocketError(socket);
}

WriteStatus SendAll(int socket, const std::uint8_t* data, std::size_t size,
                    std::chrono::milliseconds bound, const WriteProgress& progress) {
  return SendWithin(socket, data, size, bound, progress, BoundScope::WholeWrite,
                    TcpDelivery::Acknowledged);
}

WriteStatus SendAll(int socket, const std::uint8_t* data, std::size_t size,
                    std::chrono::milliseconds bound, BoundScope scope, TcpDelivery delivery) {
  return SendWithin(socket, data, size, bound, {}, scope, delivery);
}

WriteStatus WaitDelivered(int socket, std::chrono::milliseconds bound, BoundScope scope) {
  return WaitDeliveredUntil(socket, DeadlineAfter(bound),
                            scope == BoundScope::EachWait ? bound : std::chrono::milliseconds(0));
}

}  // namespace platform
