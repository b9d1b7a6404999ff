/*
 * Builds the wired network setting commands by appending the address or MAC bytes unchanged, in
 * the given order, to a fixed header.
 */
#include "protocol/wired_network_commands.h"

namespace protocol::wired {

Bytes AddressCommand(Address which, const std::array<std::uint8_t, 4>& address) {
  // The Address value itself is the selector byte.
  Bytes bytes{0x1F, 0x1B, 0x1D, static_cast<std::uint8_t>(which)};
  bytes.insert(bytes.end(), address.begin(), address.end());
  return bytes;
}

Bytes MacCommand(const std::array<std::uint8_t, 6>& mac) {
  Bytes bytes{0x1F, 0x1B, 0x18};
  bytes.insert(bytes.end(), mac.begin(), mac.end());
  return bytes;
}

}  // namespace protocol::wired
