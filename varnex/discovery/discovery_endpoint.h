#pragma once

#include <QObject>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "protocol/discovery/discovery_frame.h"

namespace varnex::discovery {

using protocol::discovery::Bytes;

// The discovery page's end of the protocol: it sends requests to the broadcast address and hands
// every datagram that reaches port 6001 to the GUI thread, as copies, in the order received.
class DiscoveryEndpoint : public QObject {
  Q_OBJECT

 public:
  enum class Status {
    Open,
    SocketFailed,         // message 208
    BindFailed,           // message 209 (port 6001 taken)
    BadBroadcastAddress,  // PRINTER_TOOLS_BROADCAST is not an IPv4 address: nothing is sent
  };

  virtual Status status() const = 0;
  // Sends one request to the broadcast address; does nothing unless the endpoint is open.
  // Send failures are not reported.
  virtual void Send(std::span<const std::uint8_t> datagram) = 0;

 signals:
  // Datagrams that arrived, oldest first; emitted on the GUI thread.
  void received(const std::vector<varnex::discovery::Bytes>& datagrams);
};

// The endpoint on a UDP socket bound to port 6001 on all addresses, with broadcasting on. A
// receive thread waits for datagrams and posts copies to the GUI thread, so the window never
// waits for the network. Requests go to 255.255.255.255, or to the address in
// PRINTER_TOOLS_BROADCAST. Destroying the endpoint stops the thread and closes the socket.
std::unique_ptr<DiscoveryEndpoint> OpenUdpEndpoint();

}  // namespace varnex::discovery
