#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "protocol/bytes.h"

namespace protocol {

// Asks a network printer for its parameters, sent right after connecting to its port 9100.
inline constexpr std::array<std::uint8_t, 3> kNetworkQuery{0x10, 0x04, 0x13};

// The answer: IP address, subnet mask and gateway (four bytes each) and the MAC address (six
// bytes), each in network order, first field first.
inline constexpr std::size_t kNetworkAnswerSize = 18;

struct NetworkParameters {
  std::array<std::uint8_t, 4> ip{};
  std::array<std::uint8_t, 4> subnetMask{};
  std::array<std::uint8_t, 4> gateway{};
  std::array<std::uint8_t, 6> mac{};
};

// Reads what arrived of the answer: bytes that did not arrive count as 0, bytes after the
// eighteenth are ignored.
NetworkParameters ReadNetworkAnswer(std::span<const std::uint8_t> answer);

}  // namespace protocol
