#include <thread>

#include "platform/environment.h"
#include "platform/udp_socket.h"
#include "varnex/discovery/discovery_endpoint.h"

namespace varnex::discovery {

using namespace protocol::discovery;
namespace {

// The receive thread hands over at most this many datagrams at a time, so that the GUI thread
// takes a burst of replies in a few short steps instead of one event each.
constexpr std::size_t kDatagramsPerBatch = 64;

class UdpEndpoint final : public DiscoveryEndpoint {
 public:
  UdpEndpoint() {
    const auto broadcast = platform::ParseIpv4(platform::BroadcastAddress());
    if (!broadcast) {
      status_ = Status::BadBroadcastAddress;
      return;
    }
    broadcast_ = *broadcast;
    udp_ = platform::OpenBroadcastUdp(kDiscoveryPort);
    if (udp_.error != platform::UdpOpenError::None) {
      status_ = udp_.error == platform::UdpOpenError::SocketFailed ? Status::SocketFailed
                                                                   : Status::BindFailed;
      return;
    }
    receiver_ = std::make_unique<platform::DatagramReceiver>(udp_.socket.get());
    thread_ = std::thread(&UdpEndpoint::ReceiveLoop, this);
  }

  ~UdpEndpoint() override {
    if (thread_.joinable()) {
      receiver_->Stop();
      thread_.join();
    }
  }

  Status status() const override { return status_; }

  void Send(std::span<const std::uint8_t> datagram) override {
    if (status_ == Status::Open) {
      platform::SendDatagram(udp_.socket.get(), broadcast_, kDiscoveryPort, datagram);
    }
  }

 private:
  // Runs on the receive thread until the endpoint is destroyed or a receive fails. Each batch
  // crosses to the GUI thread as a copy owned by the posted call; calls still queued when the
  // endpoint is destroyed are dropped with it.
  void ReceiveLoop() {
    for (;;) {
      platform::DatagramReceiver::Batch batch =
          receiver_->Receive(kMaxDatagram, kDatagramsPerBatch);
      if (!batch.datagrams.empty()) {
        QMetaObject::invokeMethod(
            this, [this, datagrams = std::move(batch.datagrams)] { emit received(datagrams); },
            Qt::QueuedConnection);
      }
      if (batch.ended) {
        return;
      }
    }
  }

  Status status_ = Status::Open;
  std::uint32_t broadcast_ = 0;
  platform::UdpSocket udp_;  // the socket and the hold on its port
  std::unique_ptr<platform::DatagramReceiver> receiver_;
  std::thread thread_;
};

}  // namespace

std::unique_ptr<DiscoveryEndpoint> OpenUdpEndpoint() {
  return std::make_unique<UdpEndpoint>();
}

}  // namespace varnex::discovery
