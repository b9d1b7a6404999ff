#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/file_handle.h"
#include "platform/poll_wait.h"

namespace platform {

enum class UdpOpenError { None, SocketFailed, BindFailed };

struct UdpSocket {
  FileHandle socket;  // valid only when error is None
  UdpOpenError error = UdpOpenError::None;
  FileHandle portHold;  // keeps other copies of the suite off the port while the socket is open
};

// An IPv4 datagram socket bound to `port` on all local addresses, with broadcasting on, for as
// long as the UdpSocket lives. Address reuse is on, so that the socket can share its port with
// a local service bound to one address (a printer substitute on a loopback address). A second
// user of the suite on the same computer would share it too, and Linux then gives every reply
// sent to this computer to the socket bound last, leaving the first silent; so the port is
// also held by name (an abstract local socket, which belongs to the network namespace as the
// port does and goes away with the process), and a second user gets BindFailed. A program that
// holds the port without reuse makes the bind fail as well. The receive buffer is enlarged (as
// far as the system allows) to hold a burst of replies.
UdpSocket OpenBroadcastUdp(std::uint16_t port);

// Sends one datagram to an IPv4 address (host order, first field in the most significant byte)
// and port; false when the system refused it.
bool SendDatagram(int socket, std::uint32_t address, std::uint16_t port,
                  std::span<const std::uint8_t> datagram);

// A dotted IPv4 address as one number in host order; nothing when the text is not one.
std::optional<std::uint32_t> ParseIpv4(const std::string& text);

// Receives datagrams on a socket on one thread until another thread calls Stop().
class DatagramReceiver {
 public:
  explicit DatagramReceiver(int socket);
  DatagramReceiver(const DatagramReceiver&) = delete;
  DatagramReceiver& operator=(const DatagramReceiver&) = delete;
  ~DatagramReceiver();

  struct Batch {
    std::vector<std::vector<std::uint8_t>> datagrams;
    bool ended = false;  // stopped, or a receive failed: no further call receives anything
  };

  // Waits until a datagram arrives, then takes it and the ones already waiting behind it, at
  // most `maxCount`, each cut to `maxSize` bytes.
  Batch Receive(std::size_t maxSize, std::size_t maxCount);

  // The same, waiting at most until `deadline`: an empty batch that has not ended when none came.
  Batch ReceiveBefore(std::size_t maxSize, std::size_t maxCount, SteadyTime deadline);

  // Makes a waiting or later Receive end at once. Safe from any thread.
  void Stop();

 private:
  Batch Wait(std::size_t maxSize, std::size_t maxCount, const SteadyTime* deadline);

  int socket_;
  FileHandle wake_;
};

}  // namespace platform
