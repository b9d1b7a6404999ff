#pragma once

#include <QMetaObject>
#include <functional>
#include <memory>
#include <vector>

#include "varnex/discovery/discovery_endpoint.h"

namespace varnex::discovery {
class CDlalogUDP;
class CDlgSet;
}  // namespace varnex::discovery

namespace discoverytest {

using protocol::discovery::Bytes;
using varnex::discovery::DiscoveryEndpoint;

// An endpoint without a socket: records what the page sends and hands it datagrams the test
// chooses. `closed` turns true when the page lets go of it.
class RecordingEndpoint final : public DiscoveryEndpoint {
 public:
  RecordingEndpoint(Status status, std::vector<Bytes>& sends, std::shared_ptr<bool> closed)
      : status_(status), sends_(sends), closed_(std::move(closed)) {}
  ~RecordingEndpoint() override { *closed_ = true; }

  Status status() const override { return status_; }
  void Send(std::span<const std::uint8_t> datagram) override {
    sends_.emplace_back(datagram.begin(), datagram.end());
  }

  // Delivers at once, as the GUI thread would on taking a posted batch.
  void Deliver(std::vector<Bytes> datagrams) { emit received(datagrams); }
  // Posts the batch to the GUI thread, as the receive thread does.
  void Post(std::vector<Bytes> datagrams) {
    QMetaObject::invokeMethod(
        this, [this, datagrams = std::move(datagrams)] { emit received(datagrams); },
        Qt::QueuedConnection);
  }

 private:
  Status status_;
  std::vector<Bytes>& sends_;
  std::shared_ptr<bool> closed_;
};

// A search reply (type 03, record offset 8, count 24) for a printer with these settings; each
// address as its four octets, first octet first.
Bytes SearchReply(std::uint32_t id, std::array<std::uint8_t, 6> mac, std::array<std::uint8_t, 4> ip,
                  std::array<std::uint8_t, 4> mask, std::array<std::uint8_t, 4> gateway,
                  std::uint8_t type = 0x03);

// A 0x90 refusal for a device.
Bytes Refusal(std::uint32_t id);

// Presses "Setting Up the Printer" on the page and runs `inside` on the set dialog once it shows;
// the dialog is cancelled afterwards unless `inside` closed it. False when no dialog opened.
bool PressSetWith(varnex::discovery::CDlalogUDP& page,
                  const std::function<void(varnex::discovery::CDlgSet&)>& inside);

}  // namespace discoverytest
