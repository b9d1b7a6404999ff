/*
 * Answers discovery requests on UDP port 6001. Open binds one socket on the given IPv4 address
 * and, if asked, a second one on the broadcast address, and both endpoints share one Shared object
 * holding the first socket as the reply socket and the DiscoveryAnswers state. OnReadable takes up
 * to 64 datagrams per call and records each one. It lets DiscoveryAnswers produce the replies and
 * a log text, sends every reply to the datagram's source address and port, and writes one log line
 * per datagram. The reply socket stays open while any endpoint still holds the Shared object.
 */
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

// Both sockets bind this port; there is no option that changes it.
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

// Retries at once after a signal; on EAGAIN it waits up to kSendWaitMilliseconds for room and
// tries again. Any other error, a poll timeout (0) or a poll error (-1) gives false.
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

// A non-blocking UDP socket on port 6001 of `address` (network order); -1 with a message.
int BindPort6001(in_addr_t address, std::string& error) {
  // The address already arrives in network order and is stored unchanged; only the port needs
  // htons.
  sockaddr_in local{};
  local.sin_family = AF_INET;
  local.sin_port = htons(kDiscoveryPort);
  local.sin_addr.s_addr = address;
  const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    error = std::string("cannot create a UDP socket: ") + std::strerror(errno);
    return -1;
  }
  // The setting program binds port 6001 on all addresses with address reuse on; both sockets
  // need it to share the port on one machine.
  const int on = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  // On a failed bind the socket is closed and -1 returned, so the caller never holds a half-made
  // socket.
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
    error = "cannot bind UDP " + AddressText(local) + ": " + std::strerror(errno);
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

// Owned jointly by the endpoints of one Open call; its destructor closes replyFd once the last of
// them is gone.
struct UdpDiscovery::Shared {
  Shared(int fd, const UdpDiscoveryOption& option, std::uint32_t ip, Services& services)
      : replyFd(fd), answers(option.firstId, ip, option.printers), services(services) {}
  ~Shared() { ::close(replyFd); }

  // The same descriptor as the first endpoint's fd_, so replies always leave from the configured
  // address, even for requests heard on the broadcast socket.
  int replyFd;
  DiscoveryAnswers answers;
  Services& services;
};

// Returns an empty vector with error set on any failure.
std::vector<std::unique_ptr<Endpoint>> UdpDiscovery::Open(const UdpDiscoveryOption& option,
                                                          Services& services, std::string& error) {
  std::vector<std::unique_ptr<Endpoint>> endpoints;
  in_addr address{};
  // inet_pton returns 1 only for a dotted IPv4 address, so host names are rejected here.
  if (::inet_pton(AF_INET, option.host.c_str(), &address) != 1) {
    error = "--udp expects an IPv4 address, not \"" + option.host + "\"";
    return endpoints;
  }
  const int fd = BindPort6001(address.s_addr, error);
  if (fd < 0) {
    return endpoints;
  }
  auto shared = std::make_shared<Shared>(fd, option, ntohl(address.s_addr), services);
  const std::string name = "udp " + option.host + ":6001";
  endpoints.push_back(std::unique_ptr<Endpoint>(new UdpDiscovery(fd, name, shared)));
  if (option.hearBroadcasts) {
    const int broadcastFd = BindPort6001(htonl(INADDR_BROADCAST), error);
    if (broadcastFd < 0) {
      // Clearing destroys the first endpoint; as it holds the last reference to Shared, this also
      // closes the first socket.
      endpoints.clear();
      return endpoints;
    }
    endpoints.push_back(std::unique_ptr<Endpoint>(
        new UdpDiscovery(broadcastFd, "udp 255.255.255.255:6001", shared)));
  }
  return endpoints;
}

UdpDiscovery::UdpDiscovery(int fd, std::string name, std::shared_ptr<Shared> shared)
    : fd_(fd), name_(std::move(name)), shared_(std::move(shared)) {}

void UdpDiscovery::OnReadable(Clock::time_point) {
  // A datagram longer than 2048 bytes is cut to that length and the rest is lost.
  std::array<std::uint8_t, 2048> buffer;
  for (int round = 0; round < kDatagramsPerRound; ++round) {
    sockaddr_in peer{};
    socklen_t length = sizeof peer;
    const ssize_t count = ::recvfrom(fd_, buffer.data(), buffer.size(), 0,
                                     reinterpret_cast<sockaddr*>(&peer), &length);
    // A transient error ends the call silently; others are logged. Either way the round ends.
    if (count < 0) {
      if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
        shared_->services.log.Line(name_, std::string("receive failed: ") + std::strerror(errno));
      }
      return;
    }
    const std::span<const std::uint8_t> datagram(buffer.data(), static_cast<std::size_t>(count));
    // Each datagram is recorded before it is handled, so requests that get no answer are still
    // counted.
    shared_->services.recorder.Record(datagram);
    DiscoveryAnswers::Answer answer = shared_->answers.Handle(datagram);
    std::size_t sent = 0;
    for (const auto& reply : answer.replies) {
      sent += SendTo(shared_->replyFd, peer, reply) ? 1 : 0;
    }
    // With 3 replies of which 1 was sent, the log text ends in " (2 answers not sent)".
    if (sent != answer.replies.size()) {
      answer.log += " (" + std::to_string(answer.replies.size() - sent) + " answers not sent)";
    }
    shared_->services.log.Line(name_, "from " + AddressText(peer) + ": " + answer.log);
  }
}

}  // namespace virtual_printer
