#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tools/virtual-printer/discovery_answers.h"
#include "tools/virtual-printer/endpoint.h"
#include "tools/virtual-printer/options.h"

namespace virtual_printer {

// The discovery listener: a UDP socket on port 6001 of the address given on the command line
// and, when asked, a second one that hears requests broadcast to 255.255.255.255. Every datagram
// is recorded and handled by DiscoveryAnswers; the answers go from the first socket back to the
// sender's address and port, and each request shows as one decoded log line.
class UdpDiscovery : public Endpoint {
 public:
  // One endpoint per socket; empty with a message when a socket cannot be opened.
  static std::vector<std::unique_ptr<Endpoint>> Open(const UdpDiscoveryOption& option,
                                                     Services& services, std::string& error);

  int Fd() const override { return fd_; }
  void OnReadable(Clock::time_point now) override;
  void OnTick(Clock::time_point) override {}
  void OnStop() override {}

  // What the sockets of one listener share: the answering socket and the printers' records.
  struct Shared;

 private:
  UdpDiscovery(int fd, std::string name, std::shared_ptr<Shared> shared);

  int fd_;
  std::string name_;
  std::shared_ptr<Shared> shared_;
};

}  // namespace virtual_printer
