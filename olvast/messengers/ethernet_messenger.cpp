/*
 * Holds one TCP connection to the printer. Construction connects, write queues bytes on the
 * socket, and flush waits for the printer's acknowledgement. connected_ records whether handle_
 * holds a live socket.
 */
#include "olvast/messengers/ethernet_messenger.h"

#include "platform/tcp_client.h"

namespace olvast::messengers {

EthernetMessenger::EthernetMessenger(std::uint32_t address) : address_(address) {
  open();
}

EthernetMessenger::~EthernetMessenger() {
  close();
}

int EthernetMessenger::open() {
  if (connected_) {
    return kDone;
  }
  if (address_ == 0) {
    return kFailed;
  }
  platform::TcpConnection connection =
      platform::ConnectTcp(address_, static_cast<std::uint16_t>(port_));
  // On failure nothing is kept and connected_ stays false, so a later open tries the connect
  // again.
  if (connection.error != platform::TcpConnectError::None) {
    return kFailed;
  }
  handle_ = std::move(connection.socket);
  connected_ = true;
  return kDone;
}

int EthernetMessenger::close() {
  // Repeated closes do no harm: only a connected messenger drops its socket.
  if (connected_) {
    handle_.reset();
    connected_ = false;
  }
  return kDone;
}

int EthernetMessenger::write(const std::uint8_t* data, int length) {
  if (!connected_ || length < 0 || (length > 0 && data == nullptr)) {
    return kFailed;
  }
  // The pieces of a download go out back to back; their delivery is confirmed once, by flush.
  return ResultOf(platform::SendAll(handle_.get(), data, static_cast<std::size_t>(length),
                                    kWriteWait, platform::BoundScope::EachWait,
                                    platform::TcpDelivery::Queued));
}

// write returns as soon as the bytes are queued, so this wait is the only confirmation that the
// printer received them.
int EthernetMessenger::flush() {
  if (!connected_) {
    return kFailed;
  }
  return ResultOf(
      platform::WaitDelivered(handle_.get(), kWriteWait, platform::BoundScope::EachWait));
}

}  // namespace olvast::messengers
