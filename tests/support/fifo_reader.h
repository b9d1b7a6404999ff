#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

// The printer's end of a FIFO standing in for a device node, reading on a thread of its own from
// its construction on: a write to the node counts as taken by the printer (the FIFO is empty)
// only once this end has read it, as a printer driver's transfer ends only once the printer has
// taken the bytes.
class FifoReader {
 public:
  explicit FifoReader(const std::string& path);
  FifoReader(const FifoReader&) = delete;
  FifoReader& operator=(const FifoReader&) = delete;
  ~FifoReader();

  bool open() const { return fd_ >= 0; }
  // Waits until at least `count` bytes were read or `wait` has passed; what was read by then.
  std::vector<std::uint8_t> WaitForBytes(
      std::size_t count, std::chrono::milliseconds wait = std::chrono::seconds(5)) const;

 private:
  void Read();

  int fd_;
  std::atomic<bool> stop_{false};
  mutable std::mutex lock_;
  std::vector<std::uint8_t> received_;
  std::thread thread_;
};

}  // namespace testsupport
