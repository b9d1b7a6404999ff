#include "platform/udp_socket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <string>

namespace platform {
namespace {

// Room for a few thousand small replies while the receiving thread is not scheduled.
constexpr int kReceiveBuffer = 2 * 1024 * 1024;

// Milliseconds from now to the deadline for poll, rounded up so that the wait does not end
// early, and at most a day so that the int never overflows (the caller waits again).
int PollTimeout(SteadyTime deadline) {
  const auto left =
      std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  return static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(left.count(), 0, 86'400'000));
}

}  // namespace

namespace {

// Holds the name of the port among the suite's programs: an abstract local socket (no file, so no
// permissions between users and nothing left behind), bound while the port is in use.
// The error when it cannot be held.
UdpOpenError HoldPort(std::uint16_t port, FileHandle& hold) {
  hold = FileHandle(::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0));
  if (!hold.valid()) {
    return UdpOpenError::SocketFailed;
  }
  sockaddr_un name{};
  name.sun_family = AF_UNIX;
  const std::string text = "printer-tools/udp-port-" + std::to_string(port);
  std::copy(text.begin(), text.end(), name.sun_path + 1);  // sun_path[0] == 0: abstract
  const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + text.size());
  if (::bind(hold.get(), reinterpret_cast<const sockaddr*>(&name), length) != 0) {
    hold.reset();
    return UdpOpenError::BindFailed;
  }
  return UdpOpenError::None;
}

}  // namespace

UdpSocket OpenBroadcastUdp(std::uint16_t port) {
  UdpSocket result;
  result.error = HoldPort(port, result.portHold);
  if (result.error != UdpOpenError::None) {
    return result;
  }
  FileHandle socket(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
  if (!socket.valid()) {
    result.error = UdpOpenError::SocketFailed;
    return result;
  }
  const int on = 1;
  ::setsockopt(socket.get(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  ::setsockopt(socket.get(), SOL_SOCKET, SO_RCVBUF, &kReceiveBuffer, sizeof kReceiveBuffer);
  sockaddr_in local{};
  local.sin_family = AF_INET;
  local.sin_port = htons(port);
  local.sin_addr.s_addr = htonl(INADDR_ANY);
  if (::bind(socket.get(), reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
    result.error = UdpOpenError::BindFailed;
    return result;
  }
  ::setsockopt(socket.get(), SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
  result.socket = std::move(socket);
  return result;
}

bool SendDatagram(int socket, std::uint32_t address, std::uint16_t port,
                  std::span<const std::uint8_t> datagram) {
  sockaddr_in peer{};
  peer.sin_family = AF_INET;
  peer.sin_port = htons(port);
  peer.sin_addr.s_addr = htonl(address);
  const ssize_t sent = ::sendto(socket, datagram.data(), datagram.size(), MSG_NOSIGNAL,
                                reinterpret_cast<const sockaddr*>(&peer), sizeof peer);
  return sent == static_cast<ssize_t>(datagram.size());
}

std::optional<std::uint32_t> ParseIpv4(const std::string& text) {
  in_addr address{};
  if (::inet_pton(AF_INET, text.c_str(), &address) != 1) {
    return std::nullopt;
  }
  return ntohl(address.s_addr);
}

DatagramReceiver::DatagramReceiver(int socket)
    : socket_(socket), wake_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

DatagramReceiver::~DatagramReceiver() = default;

DatagramReceiver::Batch DatagramReceiver::Receive(std::size_t maxSize, std::size_t maxCount) {
  return Wait(maxSize, maxCount, nullptr);
}

DatagramReceiver::Batch DatagramReceiver::ReceiveBefore(std::size_t maxSize, std::size_t maxCount,
                                                        SteadyTime deadline) {
  return Wait(maxSize, maxCount, &deadline);
}

DatagramReceiver::Batch DatagramReceiver::Wait(std::size_t maxSize, std::size_t maxCount,
                                               const SteadyTime* deadline) {
  Batch batch;
  if (!wake_.valid()) {
    batch.ended = true;
    return batch;
  }
  pollfd waitFor[2] = {{socket_, POLLIN, 0}, {wake_.get(), POLLIN, 0}};
  int ready = 0;
  do {
    ready = ::poll(waitFor, 2, deadline == nullptr ? -1 : PollTimeout(*deadline));
  } while ((ready < 0 && errno == EINTR) ||
           (ready == 0 && deadline != nullptr && std::chrono::steady_clock::now() < *deadline));
  if (ready == 0) {
    return batch;  // the deadline passed without a datagram
  }
  if (ready < 0 || waitFor[1].revents != 0 || (waitFor[0].revents & (POLLERR | POLLNVAL)) != 0) {
    batch.ended = true;
    return batch;
  }
  std::vector<std::uint8_t> buffer(maxSize);
  while (batch.datagrams.size() < maxCount) {
    const ssize_t count = ::recv(socket_, buffer.data(), buffer.size(), MSG_DONTWAIT);
    if (count < 0) {
      batch.ended = errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR;
      break;
    }
    batch.datagrams.emplace_back(buffer.begin(), buffer.begin() + count);
  }
  return batch;
}

void DatagramReceiver::Stop() {
  const std::uint64_t one = 1;
  if (wake_.valid()) {
    [[maybe_unused]] const ssize_t written = ::write(wake_.get(), &one, sizeof one);
  }
}

}  // namespace platform
