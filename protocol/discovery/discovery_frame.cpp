/*
 * Reads and writes frames of the discovery datagram protocol, and turns record fields into the
 * texts the printer list shows and back. Read only splits a datagram into header fields and spans
 * over it, and leaves the count and checksum checks to its caller. WriteFrame lays out the header
 * and data, then writes the checksum last. ReadAddressText and ReadMacText share one strict group
 * parser and accept every text that AddressText and MacText produce, giving back the same bytes.
 */
#include "protocol/discovery/discovery_frame.h"

#include <algorithm>
#include <cstdio>

#include "protocol/hex_digit.h"

namespace protocol::discovery {
namespace {

// Reads exactly `count` groups separated by '.', each of one to `maxDigits` digits in `base`
// (10 or 16) and nothing else.
template <std::size_t count>
std::optional<std::array<int, count>> ReadNumberGroups(std::string_view text, std::size_t maxDigits,
                                                       int base) {
  std::array<int, count> values{};
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t dot = text.find('.');
    const bool last = i + 1 == count;
    // A dot must follow every group but the last, and the last must have none: "1.2.3.4." still
    // finds a dot at the fourth group and is refused.
    if (last != (dot == std::string_view::npos)) {
      return std::nullopt;
    }
    const std::string_view group = text.substr(0, dot);
    if (group.empty() || group.size() > maxDigits) {
      return std::nullopt;
    }
    for (char c : group) {
      const auto digit = protocol::HexDigitValue(c);
      // HexDigitValue also accepts A-F, so base 10 refuses them here: in "1A.2.3.4" the digit 10
      // is not below 10.
      if (!digit || *digit >= base) {
        return std::nullopt;
      }
      values[i] = values[i] * base + *digit;
    }
    text = last ? std::string_view{} : text.substr(dot + 1);
  }
  return values;
}

}  // namespace

std::uint32_t LittleEndian32(std::span<const std::uint8_t> fourBytes) {
  return static_cast<std::uint32_t>(fourBytes[0]) | static_cast<std::uint32_t>(fourBytes[1]) << 8 |
         static_cast<std::uint32_t>(fourBytes[2]) << 16 |
         static_cast<std::uint32_t>(fourBytes[3]) << 24;
}

std::optional<DiscoveryFrame> DiscoveryFrame::Read(std::span<const std::uint8_t> datagram) {
  // Exactly 9 bytes gives a frame with empty data.
  if (datagram.size() < kDataAt) {
    return std::nullopt;
  }
  DiscoveryFrame frame;
  frame.checksum =
      static_cast<std::uint16_t>(datagram[kChecksumAt] | datagram[kChecksumAt + 1] << 8);
  frame.deviceId = LittleEndian32(datagram.subspan(kDeviceIdAt, 4));
  frame.type = datagram[kTypeAt];
  frame.recordOffset = datagram[kRecordOffsetAt];
  frame.count = datagram[kCountAt];
  // Both spans point into the caller's datagram, so the frame is usable only while that buffer
  // lives.
  frame.data = datagram.subspan(kDataAt);
  frame.whole = datagram;
  return frame;
}

std::uint16_t Checksum(std::span<const std::uint8_t> bytes) {
  std::uint16_t sum = 0;
  for (std::uint8_t byte : bytes) {
    sum = static_cast<std::uint16_t>(sum + byte);
  }
  return sum;
}

Bytes WriteFrame(std::uint32_t deviceId, std::uint8_t type, std::uint8_t recordOffset,
                 std::uint8_t count, std::span<const std::uint8_t> data) {
  Bytes frame(kDataAt + data.size());
  for (std::size_t i = 0; i < 4; ++i) {
    frame[kDeviceIdAt + i] = static_cast<std::uint8_t>(deviceId >> (8 * i));
  }
  frame[kTypeAt] = type;
  frame[kRecordOffsetAt] = recordOffset;
  frame[kCountAt] = count;
  std::copy(data.begin(), data.end(), frame.begin() + kDataAt);
  const std::uint16_t sum = Checksum(std::span(frame).subspan(kDeviceIdAt));
  frame[kChecksumAt] = static_cast<std::uint8_t>(sum & 0xFF);
  frame[kChecksumAt + 1] = static_cast<std::uint8_t>(sum >> 8);
  return frame;
}

Bytes SearchRequest() {
  const std::array<std::uint8_t, kPasswordField.width> emptyPassword{};
  // Eight zero bytes under count 25 give the 17-byte request, whose checksum is 3 + 8 + 25 = 36.
  return WriteFrame(0, kSearch, kRequestRecordOffset, kRequestCount, emptyPassword);
}

std::string DeviceIdText(std::uint32_t deviceId) {
  // Ids from 0x80000000 up show as negative, e.g. 0xFFFFFFFF as -1.
  return std::to_string(static_cast<std::int32_t>(deviceId));
}

std::string AddressText(std::span<const std::uint8_t, 4> stored) {
  return std::to_string(stored[3]) + "." + std::to_string(stored[2]) + "." +
         std::to_string(stored[1]) + "." + std::to_string(stored[0]);
}

std::string MacText(std::span<const std::uint8_t, 6> mac) {
  char text[18];
  std::snprintf(text, sizeof text, "%02X.%02X.%02X.%02X.%02X.%02X", mac[0], mac[1], mac[2], mac[3],
                mac[4], mac[5]);
  return text;
}

std::optional<std::array<std::uint8_t, 4>> ReadAddressText(std::string_view text) {
  const auto octets = ReadNumberGroups<4>(text, 3, 10);
  if (!octets) {
    return std::nullopt;
  }
  std::array<std::uint8_t, 4> stored{};
  for (std::size_t i = 0; i < 4; ++i) {
    // Three digits allow up to 999, so larger octets are refused here.
    if ((*octets)[i] > 255) {
      return std::nullopt;
    }
    stored[3 - i] = static_cast<std::uint8_t>((*octets)[i]);
  }
  return stored;
}

std::optional<std::array<std::uint8_t, 6>> ReadMacText(std::string_view text) {
  const auto groups = ReadNumberGroups<6>(text, 2, 16);
  if (!groups) {
    return std::nullopt;
  }
  std::array<std::uint8_t, 6> mac{};
  for (std::size_t i = 0; i < 6; ++i) {
    mac[i] = static_cast<std::uint8_t>((*groups)[i]);
  }
  return mac;
}

}  // namespace protocol::discovery
