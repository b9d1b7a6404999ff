#include "tools/virtual-printer/udp_discovery.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace virtual_printer {
namespace {

constexpr std::uint16_t kDiscoveryPort = 6001;
// At most this many datagrams are taken per round, so the other channels are served too.
constexpr int kDatagramsPerRound = 64;
// How long one answer may wait for room in the send buffer.
constexpr int kSendWaitMilliseconds = 100;

std::string AddressText(const sockaddr_in& address) {
  char host[INET_ADDRSTRLEN] = {};
  ::inet_ntop(AF_INET, &address.sin_addr, host, sizeof host);
  return std::string(host) + ":" + std::to_string(ntohs(address.sin_port));
}

bool SendTo(int fd, const sockaddr_in& peer, const std::vector<std::uint8_t>& datagram) {
  for (;;) {
    const ssize_t sent = ::sendto(fd, datagram.data(), datagram.size(), 0,
                                  reinterpret_cast<const sockaddr*>(&peer), sizeof peer);
    if (sent >= 0) {
      return true;
    }
    if (errno == EINTR) {
      continue;
    }
    pollfd room{fd, POLLOUT, 0};
    if (errno != EAGAIN || ::poll(&room, 1, kSendWaitMilliseconds) <= 0) {
      return false;
    }
  }
}

}  // namespace

std::unique_ptr<UdpDiscovery> UdpDiscovery::Open(const UdpDiscoveryOption& option,
                                                 Services& services, std::string& error) {
  sockaddr_in local{};
  local.sin_family = AF_INET;
  local.sin_port = htons(kDiscoveryPort);
  if (::inet_pton(AF_INET, option.host.c_str(), &local.sin_addr) != 1) {
    error = "--udp expects an IPv4 address, not \"" + option.host + "\"";
    return nullptr;
  }
  const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    error = std::string("cannot create a UDP socket: ") + std::strerror(errno);
    return nullptr;
  }
  // The setting program binds port 6001 on all addresses with address reuse on; both sockets
  // need it to share the port on one machine.
  const int on = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
    error = "cannot bind UDP " + option.host + ":6001: " + std::strerror(errno);
    ::close(fd);
    return nullptr;
  }
  return std::unique_ptr<UdpDiscovery>(new UdpDiscovery(
      fd, "udp " + AddressText(local), option, ntohl(local.sin_addr.s_addr), services));
}

UdpDiscovery::UdpDiscovery(int fd, std::string name, const UdpDiscoveryOption& option,
                           std::uint32_t ip, Services& services)
    : fd_(fd),
      name_(std::move(name)),
      services_(services),
      answers_(option.firstId, ip, option.printers) {}

UdpDiscovery::~UdpDiscovery() {
  ::close(fd_);
}

void UdpDiscovery::OnReadable(Clock::time_point) {
  std::array<std::uint8_t, 2048> buffer;
  for (int round = 0; round < kDatagramsPerRound; ++round) {
    sockaddr_in peer{};
    socklen_t length = sizeof peer;
    const ssize_t count = ::recvfrom(fd_, buffer.data(), buffer.size(), 0,
                                     reinterpret_cast<sockaddr*>(&peer), &length);
    if (count < 0) {
      if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
        services_.log.Line(name_, std::string("receive failed: ") + std::strerror(errno));
      }
      return;
    }
    const std::span<const std::uint8_t> datagram(buffer.data(), static_cast<std::size_t>(count));
    services_.recorder.Record(datagram);
    DiscoveryAnswers::Answer answer = answers_.Handle(datagram);
    std::size_t sent = 0;
    for (const auto& reply : answer.replies) {
      sent += SendTo(fd_, peer, reply) ? 1 : 0;
    }
    if (sent != answer.replies.size()) {
      answer.log += " (" + std::to_string(answer.replies.size() - sent) + " answers not sent)";
    }
    services_.log.Line(name_, "from " + AddressText(peer) + ": " + answer.log);
  }
}

}  // namespace virtual_printer
