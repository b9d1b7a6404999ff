#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace protocol::discovery {

using Bytes = std::vector<std::uint8_t>;

// Network printers answer this datagram protocol on UDP port 6001. Every request is a broadcast;
// replies come back to the same port.
inline constexpr std::uint16_t kDiscoveryPort = 6001;
// A reply is read into a buffer of this size; longer datagrams are cut there.
inline constexpr std::size_t kMaxDatagram = 200;

// The frame that requests and replies share (multi-byte numbers little-endian):
//   offset 0, 2 bytes  checksum: 16-bit sum of the bytes after it
//   offset 2, 4 bytes  device id (0 in a search request)
//   offset 6, 1 byte   type
//   offset 7, 1 byte   record offset: where in the device record the data starts
//   offset 8, 1 byte   count: the number of data bytes
//   offset 9           data
inline constexpr std::size_t kChecksumAt = 0;
inline constexpr std::size_t kDeviceIdAt = 2;
inline constexpr std::size_t kTypeAt = 6;
inline constexpr std::size_t kRecordOffsetAt = 7;
inline constexpr std::size_t kCountAt = 8;
inline constexpr std::size_t kDataAt = 9;

enum FrameType : std::uint8_t {
  kSearch = 0x03,
  kSet = 0x10,
  kPasswordRefused = 0x90,
};

// Requests carry the record from its offset 0 on (password first) but name offset 8 and
// count 25, whatever they hold.
inline constexpr std::uint8_t kRequestRecordOffset = 8;
inline constexpr std::uint8_t kRequestCount = 0x19;

// One field of the 32-byte device record.
struct RecordField {
  std::size_t offset;
  std::size_t width;
};
inline constexpr std::size_t kRecordSize = 32;
inline constexpr RecordField kPasswordField{0, 8};  // requests only: ASCII digits
inline constexpr RecordField kDeviceIdField{8, 4};  // unsigned 32-bit, little-endian
inline constexpr RecordField kMacField{12, 6};      // in the order the bytes are written
inline constexpr RecordField kSpareField{18, 2};    // 0 in requests
inline constexpr RecordField kIpField{20, 4};       // last octet first
inline constexpr RecordField kMaskField{24, 4};     // last octet first
inline constexpr RecordField kGatewayField{28, 4};  // last octet first

// The network record of one printer (`DeviceRecord`); a frame carries a stretch of it.
struct DeviceRecord {
  std::array<std::uint8_t, kRecordSize> bytes{};

  std::span<std::uint8_t> Field(RecordField field) {
    return std::span(bytes).subspan(field.offset, field.width);
  }
  std::span<const std::uint8_t> Field(RecordField field) const {
    return std::span(bytes).subspan(field.offset, field.width);
  }
};

// The header of a received datagram and the data bytes that follow it (`DiscoveryFrame`).
struct DiscoveryFrame {
  std::uint16_t checksum = 0;
  std::uint32_t deviceId = 0;
  std::uint8_t type = 0;
  std::uint8_t recordOffset = 0;
  std::uint8_t count = 0;
  std::span<const std::uint8_t> data;  // everything after the header, whatever count says
  std::span<const std::uint8_t> whole;

  // Nothing when the datagram is shorter than the header.
  static std::optional<DiscoveryFrame> Read(std::span<const std::uint8_t> datagram);
};

// Four bytes, least significant first, as one number.
std::uint32_t LittleEndian32(std::span<const std::uint8_t> fourBytes);

// The 16-bit sum of the bytes, wrapping at 65536.
std::uint16_t Checksum(std::span<const std::uint8_t> bytes);

// A frame with the checksum over everything after the checksum field.
Bytes WriteFrame(std::uint32_t deviceId, std::uint8_t type, std::uint8_t recordOffset,
                 std::uint8_t count, std::span<const std::uint8_t> data);

// The search request: always the same 17 bytes (an empty password as data).
Bytes SearchRequest();

// Text forms, as the list of printers shows them and the set dialog reads them back.
// Device id: decimal, as a signed 32-bit number.
std::string DeviceIdText(std::uint32_t deviceId);
// Address: four octets in decimal, first octet first, from the four record bytes (stored last
// octet first).
std::string AddressText(std::span<const std::uint8_t, 4> stored);
// MAC: six bytes in record order, two upper-case hexadecimal digits each, separated by ".".
std::string MacText(std::span<const std::uint8_t, 6> mac);

// Reads an address text: exactly four decimal octets 0 to 255 separated by ".", each of one to
// three digits and nothing else. The result is in record order (last octet first).
std::optional<std::array<std::uint8_t, 4>> ReadAddressText(std::string_view text);
// Reads a MAC text: exactly six groups of one or two hexadecimal digits separated by ".".
std::optional<std::array<std::uint8_t, 6>> ReadMacText(std::string_view text);

}  // namespace protocol::discovery
