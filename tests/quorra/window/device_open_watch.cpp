#include "tests/quorra/window/device_open_watch.h"

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <stdexcept>

namespace quorratest {

// Watches one path for opens and closes through a nonblocking inotify instance. Take waits with
// poll until it has at least `count` events or the time runs out, and turns each raw record into
// Opened or Closed.
DeviceOpenWatch::DeviceOpenWatch(const std::string& path)
    : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
  // A failed init or watch throws, so no object exists without a working watch.
  if (fd_ < 0 || ::inotify_add_watch(fd_, path.c_str(), IN_OPEN | IN_CLOSE) < 0) {
    throw std::runtime_error("cannot watch " + path);
  }
}

DeviceOpenWatch::~DeviceOpenWatch() {
  ::close(fd_);
}

std::vector<DeviceOpenWatch::Event> DeviceOpenWatch::Take(std::size_t count,
                                                          std::chrono::milliseconds wait) {
  std::vector<Event> events;
  const auto deadline = std::chrono::steady_clock::now() + wait;
  // Aligned for inotify_event, so the records cast out of the buffer are read at a proper
  // alignment.
  alignas(inotify_event) char buffer[4096];
  while (events.size() < count) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd ready{fd_, POLLIN, 0};
    // The time left is recomputed on each pass, so the total wait never exceeds `wait`. A poll
    // timeout (0) or error (negative) ends the loop with whatever was collected.
    if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) <= 0) {
      break;
    }
    // One read may return several records, so more than `count` events can come back.
    const ssize_t length = ::read(fd_, buffer, sizeof buffer);
    for (ssize_t at = 0; at < length;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      // Records without IN_OPEN count as Closed, since the watch asks only for open and close
      // events.
      events.push_back((event->mask & IN_OPEN) != 0 ? Event::Opened : Event::Closed);
      // Each record is its header plus `len` bytes of name, so the next one starts after both.
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  return events;
}

}  // namespace quorratest
