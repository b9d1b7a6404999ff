/*
 * Opens a listening TCP socket on a given IPv4 address and port, and fails the running test when
 * bind or listen fails. Accept then hands out connections one at a time.
 */
#include "tests/support/loopback_listener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace testsupport {

LoopbackListener::LoopbackListener(std::uint32_t address, std::uint16_t port)
    : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
  const int one = 1;
  // The receive buffer is set before listen so that accepted connections take it on, and a sender
  // stalls after a few kilobytes the test leaves unread.
  const int small = 4096;
  ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
  sockaddr_in self{};
  self.sin_family = AF_INET;
  self.sin_port = htons(port);
  self.sin_addr.s_addr = htonl(address);
  if (::bind(fd_, reinterpret_cast<sockaddr*>(&self), sizeof self) != 0 || ::listen(fd_, 1) != 0) {
    ADD_FAILURE() << "cannot listen";
  }
}

LoopbackListener::~LoopbackListener() {
  ::close(fd_);
}

int LoopbackListener::Accept() const {
  return ::accept(fd_, nullptr, nullptr);
}

}  // namespace testsupport
