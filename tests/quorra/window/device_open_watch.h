#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace quorratest {

// Watches a device node (a pty slave) for opens and closes by any process, through inotify, so
// a test sees a program close its port and open it again.
class DeviceOpenWatch {
 public:
  enum class Event { Opened, Closed };

  explicit DeviceOpenWatch(const std::string& path);
  DeviceOpenWatch(const DeviceOpenWatch&) = delete;
  DeviceOpenWatch& operator=(const DeviceOpenWatch&) = delete;
  ~DeviceOpenWatch();

  // The events seen since the last call, waiting at most `wait` for at least `count` of them.
  std::vector<Event> Take(std::size_t count,
                          std::chrono::milliseconds wait = std::chrono::seconds(2));

 private:
  int fd_ = -1;
};

}  // namespace quorratest
