/*
 * Reads a FIFO on a background thread into a byte buffer that WaitForBytes polls under a mutex.
 * The destructor stops the thread through an atomic flag before closing the descriptor.
 */
#include "tests/support/fifo_reader.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace testsupport {

FifoReader::FifoReader(const std::string& path)
    : fd_(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {
  if (fd_ >= 0) {
    thread_ = std::thread(&FifoReader::Read, this);
  }
}

FifoReader::~FifoReader() {
  // The thread notices the flag after at most one poll timeout and pause, so the join waits only
  // briefly.
  stop_ = true;
  if (thread_.joinable()) {
    thread_.join();
  }
  if (fd_ >= 0) {
    ::close(fd_);
  }
}

void FifoReader::Read() {
  std::uint8_t buffer[4096];
  while (!stop_) {
    pollfd ready{fd_, POLLIN, 0};
    // A writer's close leaves the FIFO reporting a hang-up: look again after a pause instead.
    if (::poll(&ready, 1, 10) > 0 && (ready.revents & POLLIN) != 0) {
      const ssize_t count = ::read(fd_, buffer, sizeof buffer);
      if (count > 0) {
        const std::lock_guard<std::mutex> hold(lock_);
        received_.insert(received_.end(), buffer, buffer + count);
        continue;
      }
    }
    ::poll(nullptr, 0, 5);
  }
}

std::vector<std::uint8_t> FifoReader::WaitForBytes(std::size_t count,
                                                   std::chrono::milliseconds wait) const {
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    {
      const std::lock_guard<std::mutex> hold(lock_);
      // Returns everything read so far, which may be more than `count`, or fewer once the deadline
      // has passed.
      if (received_.size() >= count || std::chrono::steady_clock::now() >= deadline) {
        return received_;
      }
    }
    ::poll(nullptr, 0, 5);
  }
}

}  // namespace testsupport
