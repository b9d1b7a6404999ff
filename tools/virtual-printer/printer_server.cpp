/*
 * Runs the printer on one thread. Start opens the channels the options name, in a fixed order,
 * logging each. Each round, Run polls the endpoints, dispatches the readable ones, ticks every
 * endpoint and drops finished ones, with the fault plan deciding whether anything is watched. The
 * listener callback queues accepted TCP connections in added_, and they join endpoints_ only at
 * the end of a round. The list therefore never changes while fds mirrors it index for index.
 */
#include "tools/virtual-printer/printer_server.h"

#include <poll.h>
#include <signal.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "tools/virtual-printer/fake_usb_tree.h"
#include "tools/virtual-printer/fifo_endpoint.h"
#include "tools/virtual-printer/held_transfer_endpoint.h"
#include "tools/virtual-printer/serial_endpoint.h"
#include "tools/virtual-printer/tcp_endpoints.h"
#include "tools/virtual-printer/udp_discovery.h"

namespace virtual_printer {
namespace {

// The signal handler sets this and Run's loop reads it; sig_atomic_t makes the write from the
// handler well defined.
volatile sig_atomic_t stopRequested = 0;

void RequestStop(int) {
  stopRequested = 1;
}

// ppoll waits at most this long, so OnTick and the fault plan run at least every 200 ms.
constexpr int kTickMilliseconds = 200;

std::string Hex4(unsigned id) {
  char text[8];
  // The id is masked to 16 bits and zero-padded to four digits, so 0x4b8 prints as 04b8 and fits
  // the buffer.
  std::snprintf(text, sizeof text, "%04x", id & 0xFFFFu);
  return text;
}

}  // namespace

PrinterServer::PrinterServer(const Options& options)
    : options_(options), services_{options_, recorder_, log_}, faults_(options_.faults) {
  services_.smallReceiveBuffers = faults_.Staged();
}

PrinterServer::~PrinterServer() {
  // Queued connections and endpoints close before the tree entries they may use are removed.
  added_.clear();
  endpoints_.clear();  // closes descriptors and removes the FIFOs made by --fifo
  RemoveCreatedPaths(createdTree_);
}

bool PrinterServer::Start(std::string& error) {
  if (!options_.recordPath.empty() && !recorder_.Open(options_.recordPath, error)) {
    return false;
  }
  // The pty path comes first on standard output: the launcher of the tests reads it from there.
  if (options_.serial) {
    auto serial = SerialEndpoint::Open(services_, error);
    if (!serial) {
      return false;
    }
    log_.Plain(serial->slavePath());
    log_.Line("serial " + serial->slavePath(), "pty ready");
    endpoints_.push_back(std::move(serial));
  }
  for (const TcpAddress& address : options_.tcp) {
    // The callback queues the connection rather than appending to endpoints_, which Run may be
    // iterating when a connection is accepted.
    auto listener = TcpListener::Open(
        address, services_,
        [this](std::unique_ptr<Endpoint> endpoint) { added_.push_back(std::move(endpoint)); },
        error);
    // On failure Start returns at once; endpoints opened so far stay in endpoints_ and close with
    // the server.
    if (!listener) {
      return false;
    }
    log_.Line(listener->name(), "listening");
    endpoints_.push_back(std::move(listener));
  }
  for (const std::string& path : options_.fifos) {
    auto fifo = FifoEndpoint::Open(path, "fifo " + path, services_, error);
    if (!fifo) {
      return false;
    }
    log_.Line("fifo " + path, "listening");
    endpoints_.push_back(std::move(fifo));
  }
  if (options_.usbTree) {
    const UsbTreeOption& tree = *options_.usbTree;
    // The pty opens before the tree because its slave path becomes the node's link target.
    std::unique_ptr<SerialEndpoint> pty;
    if (tree.pty) {
      pty = SerialEndpoint::Open(services_, error);
      if (!pty) {
        return false;
      }
    }
    FakeUsbResult made =
        AddFakeUsbDevice(tree.root, FakeUsbDevice{"1-1", tree.vendorId, tree.productId, 0,
                                                  pty ? pty->slavePath() : std::string()});
    if (!made.error.empty()) {
      error = "cannot build the USB tree: " + made.error;
      return false;
    }
    // This is recorded before the node is opened, so the destructor still removes the tree if the
    // open fails.
    createdTree_ = made.created;
    const std::string name = "usb " + made.nodePath;
    std::unique_ptr<Endpoint> node;
    if (pty) {
      node = std::move(pty);
    } else if (tree.transferHold) {
      node = HeldTransferEndpoint::Open(made.nodePath, name, *tree.transferHold, services_, error);
    } else {
      node = FifoEndpoint::Open(made.nodePath, name, services_, error);
    }
    if (!node) {
      return false;
    }
    log_.Line(name, "listening (vid " + Hex4(tree.vendorId) + ", pid " + Hex4(tree.productId) +
                        ", sysfs " + tree.root + "/sys, dev " + tree.root + "/dev)");
    endpoints_.push_back(std::move(node));
  }
  if (options_.udp) {
    auto sockets = UdpDiscovery::Open(*options_.udp, services_, error);
    if (sockets.empty()) {
      return false;
    }
    log_.Line("udp " + options_.udp->host + ":6001",
              "listening for discovery as " + std::to_string(options_.udp->printers) +
                  " printer(s) from device " + std::to_string(options_.udp->firstId) +
                  (options_.udp->hearBroadcasts ? ", also on 255.255.255.255" : ""));
    for (auto& socket : sockets) {
      endpoints_.push_back(std::move(socket));
    }
  }
  log_.Plain("virtual-printer ready");
  return true;
}

void PrinterServer::Run() {
  struct sigaction action {};
  action.sa_handler = RequestStop;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGTERM, &action, nullptr);
  ::sigaction(SIGINT, &action, nullptr);
  sigset_t waitMask;
  ::sigprocmask(SIG_BLOCK, nullptr, &waitMask);
  sigdelset(&waitMask, SIGTERM);
  sigdelset(&waitMask, SIGINT);

  std::vector<pollfd> fds;
  while (stopRequested == 0) {
    std::string note;
    const FaultState state = faults_.Update(recorder_.received(), note);
    services_.readAllowance = faults_.ReadAllowance(recorder_.received());
    if (state == FaultState::HungUp) {
      HangUp();
    }
    // Logged once it is true: whoever waits for the line finds every channel closed.
    if (!note.empty()) {
      log_.Plain("virtual-printer: " + note);
    }
    // fds is rebuilt each round in endpoints_ order, so fds[i] belongs to endpoints_[i]. In any
    // state but Serving it stays empty and ppoll only sleeps one tick.
    fds.clear();
    for (const auto& endpoint : endpoints_) {
      // A stalled printer watches nothing, so nothing is read (or accepted).
      if (state == FaultState::Serving) {
        fds.push_back({endpoint->Fd(), endpoint->Events(), 0});
      }
    }
    const timespec tick{0, kTickMilliseconds * 1000000L};
    const int ready = ::ppoll(fds.data(), fds.size(), &tick, &waitMask);
    // An EINTR from a stop signal falls through to the ticks, and the loop test then sees
    // stopRequested.
    if (ready < 0 && errno != EINTR) {
      log_.Plain(std::string("virtual-printer: poll failed: ") + std::strerror(errno));
      break;
    }
    const Clock::time_point now = Clock::now();
    for (std::size_t i = 0; ready > 0 && i < fds.size(); ++i) {
      if ((fds[i].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
        endpoints_[i]->OnReadable(now);
      }
    }
    for (const auto& endpoint : endpoints_) {
      endpoint->OnTick(now);
    }
    std::erase_if(endpoints_, [](const auto& endpoint) { return endpoint->Finished(); });
    for (auto& endpoint : added_) {
      endpoints_.push_back(std::move(endpoint));
    }
    added_.clear();
  }
  for (const auto& endpoint : endpoints_) {
    endpoint->OnStop();
  }
  log_.Plain("virtual-printer stopped");
}

void PrinterServer::HangUp() {
  for (const auto& endpoint : endpoints_) {
    endpoint->OnStop();
  }
  // Listeners go too, so no new connection can arrive after the hang-up.
  added_.clear();
  endpoints_.clear();
}

}  // namespace virtual_printer
