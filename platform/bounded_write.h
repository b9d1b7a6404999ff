#pragma once

#include <poll.h>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>

#include "platform/device_io.h"
#include "platform/poll_wait.h"

namespace platform::detail {

// The write loop shared by devices and sockets: `writeOnce(data, size)` is one write or send
// call returning what it wrote (or -1 with errno). Partial writes continue, EINTR repeats, and a
// full buffer (EAGAIN) waits for room, until everything is out, the descriptor reports an error,
// or `bound` has passed (since the start, or with BoundScope::EachWait since bytes last went out).
template <typename WriteOnce>
WriteStatus WriteWithin(int fd, const std::uint8_t* data, std::size_t size,
                        std::chrono::milliseconds bound, BoundScope scope, WriteOnce writeOnce) {
  SteadyTime deadline = DeadlineAfter(bound);
  std::size_t written = 0;
  while (written < size) {
    const auto count = writeOnce(data + written, size - written);
    if (count > 0) {
      written += static_cast<std::size_t>(count);
      if (scope == BoundScope::EachWait) {
        deadline = DeadlineAfter(bound);
      }
      continue;
    }
    if (count < 0 && errno == EINTR) {
      continue;
    }
    if (count < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
      return WriteStatus::Failed;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      return WriteStatus::TimedOut;
    }
    short revents = 0;
    const int ready = PollUntil(fd, POLLOUT, deadline, revents);
    if (ready == 0) {
      return WriteStatus::TimedOut;
    }
    if (ready < 0) {
      return WriteStatus::Failed;
    }
    if ((revents & (POLLERR | POLLHUP | POLLNVAL)) != 0 && (revents & POLLOUT) == 0) {
      return WriteStatus::Failed;
    }
  }
  return WriteStatus::Complete;
}

}  // namespace platform::detail
