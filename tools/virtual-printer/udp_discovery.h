#pragma once

#include <memory>
#include <string>

#include "tools/virtual-printer/discovery_answers.h"
#include "tools/virtual-printer/endpoint.h"
#include "tools/virtual-printer/options.h"

namespace virtual_printer {

// The discovery listener: a UDP socket on port 6001 of the address given on the command line.
// Every datagram is recorded and handled by DiscoveryAnswers; the answers go back to the sender's
// address and port, and each request shows as one decoded log line.
class UdpDiscovery : public Endpoint {
 public:
  static std::unique_ptr<UdpDiscovery> Open(const UdpDiscoveryOption& option, Services& services,
                                            std::string& error);
  ~UdpDiscovery() override;

  const std::string& name() const { return name_; }
  int Fd() const override { return fd_; }
  void OnReadable(Clock::time_point now) override;
  void OnTick(Clock::time_point) override {}
  void OnStop() override {}

 private:
  UdpDiscovery(int fd, std::string name, const UdpDiscoveryOption& option, std::uint32_t ip,
               Services& services);

  int fd_;
  std::string name_;
  Services& services_;
  DiscoveryAnswers answers_;
};

}  // namespace virtual_printer
