#pragma once

#include <cstdint>

namespace testsupport {

// A printer's end of a TCP connection that a test drives itself: listens on a loopback address
// (host order) and port, with a small receive buffer, so bytes it does not read stay
// unacknowledged on the sender's side.
class LoopbackListener {
 public:
  explicit LoopbackListener(std::uint32_t address, std::uint16_t port = 9100);
  LoopbackListener(const LoopbackListener&) = delete;
  LoopbackListener& operator=(const LoopbackListener&) = delete;
  ~LoopbackListener();

  // Waits for the next connection; its descriptor (the caller closes it), or -1.
  int Accept() const;

 private:
  int fd_;
};

}  // namespace testsupport
