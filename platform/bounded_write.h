#pragma once

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>

#include "platform/device_io.h"
#include "platform/poll_wait.h"

namespace platform::detail {

// How long a watched write waits for room before it asks its watcher again.
inline constexpr std::chrono::milliseconds kProgressInterval{100};

// The write loop shared by devices and sockets: `writeOnce(data, size)` is one write or send
// call returning what it wrote (or -1 with errno). Partial writes continue, EINTR repeats, and a
// full buffer (EAGAIN) waits for room, until everything is out, the descriptor reports an error,
// or `bound` has passed (since the start, or with BoundScope::EachWait since bytes last went out).
// A `progress` watcher, when given, hears the count after every write and at least every
// kProgressInterval while waiting, and stops the write by answering false.
template <typename WriteOnce>
WriteStatus WriteWithin(int fd, const std::uint8_t* data, std::size_t size,
                        std::chrono::milliseconds bound, WriteOnce writeOnce,
                        const WriteProgress& progress = {},
                        BoundScope scope = BoundScope::WholeWrite) {
  SteadyTime deadline = DeadlineAfter(bound);
  std::size_t written = 0;
  while (written < size) {
    const auto count = writeOnce(data + written, size - written);
    if (count > 0) {
      written += static_cast<std::size_t>(count);
      if (scope == BoundScope::EachWait) {
        deadline = DeadlineAfter(bound);
      }
      if (progress && !progress(written)) {
        return WriteStatus::Cancelled;
      }
      continue;
    }
    if (count < 0 && errno == EINTR) {
      continue;
    }
    if (count < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
      return WriteStatus::Failed;
    }
    const SteadyTime now = std::chrono::steady_clock::now();
    if (now >= deadline) {
      return WriteStatus::TimedOut;
    }
    const SteadyTime waitUntil =
        progress && deadline - now > kProgressInterval ? now + kProgressInterval : deadline;
    short revents = 0;
    const int ready = PollUntil(fd, POLLOUT, waitUntil, revents);
    if (ready < 0) {
      return WriteStatus::Failed;
    }
    if (ready > 0 && (revents & (POLLERR | POLLHUP | POLLNVAL)) != 0 && (revents & POLLOUT) == 0) {
      return WriteStatus::Failed;
    }
    if (ready == 0 && progress && !progress(written)) {
      return WriteStatus::Cancelled;
    }
  }
  return WriteStatus::Complete;
}

}  // namespace platform::detail
