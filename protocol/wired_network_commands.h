#pragma once

#include <array>
#include <cstdint>

#include "protocol/bytes.h"

namespace protocol::wired {

// The printer's wired network addresses, by the byte after 1F 1B 1D that names them.
enum class Address : std::uint8_t {
  Ip = 0x00,
  SubnetMask = 0x01,
  Gateway = 0x02,
};

// Sets one address: 1F 1B 1D s a b c d, with a.b.c.d in display order (first field first).
Bytes AddressCommand(Address which, const std::array<std::uint8_t, 4>& address);

// Sets the MAC address: 1F 1B 18 m1 m2 m3 m4 m5 m6, in display order.
Bytes MacCommand(const std::array<std::uint8_t, 6>& mac);

}  // namespace protocol::wired
