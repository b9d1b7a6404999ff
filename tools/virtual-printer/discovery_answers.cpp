/*
 * Implements DiscoveryAnswers over one 32-byte record per simulated printer, filled in by the
 * constructor. Handle reads the device id and type from the 9-byte header. It sends a search with
 * device id 0 to Search, and any set frame to Set; every other frame yields only a log line.
 * Search checks the checksum and replies with one frame per record. Set checks the shape,
 * checksum, id range and password, then overwrites the record's MAC and addresses and echoes the
 * new record. Frame builds every reply and fills in its checksum last.
 */
#include "tools/virtual-printer/discovery_answers.h"

#include <algorithm>
#include <cstdio>

#include "tools/virtual-printer/byte_format.h"

namespace virtual_printer {
namespace {

constexpr std::uint8_t kSearch = 0x03;
constexpr std::uint8_t kSet = 0x10;
constexpr std::uint8_t kRefused = 0x90;
// 2 checksum bytes, 4 id bytes, then type, offset and count, one byte each.
constexpr std::size_t kHeader = 9;
// A set request must hold the header plus a full 32-byte record, 41 bytes in all.
constexpr std::size_t kSetRequestSize = kHeader + 32;
constexpr std::size_t kStretchStart = 8;  // replies carry the record from the device id on

// The sum is accumulated in an unsigned int and then cut to 16 bits, so it is the byte sum modulo
// 65536. For example, 512 bytes of 0xFF add up to 0x1FE00, which is kept as 0xFE00.
std::uint16_t Sum(std::span<const std::uint8_t> bytes) {
  unsigned sum = 0;
  for (std::uint8_t byte : bytes) {
    sum += byte;
  }
  return static_cast<std::uint16_t>(sum);
}

// The checksum field of a frame checks out over `covered` bytes from offset 2.
bool ChecksumMatches(std::span<const std::uint8_t> datagram, std::size_t covered) {
  // The stored checksum is read low byte first. The caller must ensure the datagram holds at least
  // covered + 2 bytes.
  return Sum(datagram.subspan(2, covered)) ==
         static_cast<std::uint16_t>(datagram[0] | datagram[1] << 8);
}

// Each byte is promoted to int before shifting, and a top byte at or above 0x80 shifted by 24
// would not fit in an int, so that byte is widened to uint32 first.
std::uint32_t Le32(std::span<const std::uint8_t> bytes) {
  return static_cast<std::uint32_t>(bytes[0] | bytes[1] << 8 | bytes[2] << 16) |
         static_cast<std::uint32_t>(bytes[3]) << 24;
}

// Writes the lowest byte first, the same order Le32 reads.
void PutLe32(std::uint8_t* to, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) {
    to[i] = static_cast<std::uint8_t>(value >> (8 * i));
  }
}

// An address held as one number (first octet most significant), stored last octet first.
void PutAddress(std::uint8_t* to, std::uint32_t address) {
  PutLe32(to, address);
}

// Reads the four stored bytes in reverse, which undoes PutAddress and prints the first octet
// first.
std::string AddressText(const std::uint8_t* stored) {
  return std::to_string(stored[3]) + "." + std::to_string(stored[2]) + "." +
         std::to_string(stored[1]) + "." + std::to_string(stored[0]);
}

std::string MacText(const std::uint8_t* mac) {
  // 17 characters for six pairs and five dots, plus the terminating NUL.
  char text[18];
  std::snprintf(text, sizeof text, "%02X.%02X.%02X.%02X.%02X.%02X", mac[0], mac[1], mac[2], mac[3],
                mac[4], mac[5]);
  return text;
}

std::string RecordText(const std::array<std::uint8_t, 32>& record) {
  return "IP " + AddressText(&record[20]) + ", mask " + AddressText(&record[24]) + ", gateway " +
         AddressText(&record[28]) + ", MAC " + MacText(&record[12]);
}

DiscoveryAnswers::Bytes Frame(std::uint32_t deviceId, std::uint8_t type,
                              std::span<const std::uint8_t> data) {
  // Bytes 0 and 1 stay zero here and are filled last, because the checksum covers every byte from
  // offset 2, including the data.
  DiscoveryAnswers::Bytes frame(kHeader + data.size());
  PutLe32(&frame[2], deviceId);
  frame[6] = type;
  frame[7] = kStretchStart;
  // The count byte holds data.size() cut to 8 bits; the callers pass a 24-byte stretch or a single
  // refusal byte.
  frame[8] = static_cast<std::uint8_t>(data.size());
  std::copy(data.begin(), data.end(), frame.begin() + kHeader);
  // Computed only after the id, type, offset, count and data are all in place.
  const std::uint16_t sum = Sum(std::span(frame).subspan(2));
  frame[0] = static_cast<std::uint8_t>(sum & 0xFF);
  frame[1] = static_cast<std::uint8_t>(sum >> 8);
  return frame;
}

// The password field of a request as text: the digits up to the first 0x00.
std::string PasswordText(std::span<const std::uint8_t> field) {
  // Stops at the first zero byte or at the end of the field. Bytes outside printable ASCII become
  // '?', so the log line stays readable.
  std::string text;
  for (std::uint8_t byte : field) {
    if (byte == 0) {
      break;
    }
    text.push_back(byte >= 0x20 && byte < 0x7F ? static_cast<char>(byte) : '?');
  }
  return text;
}

}  // namespace

DiscoveryAnswers::DiscoveryAnswers(std::uint32_t firstId, std::uint32_t ip, std::uint32_t count,
                                   std::string password)
    : records_(count), firstId_(firstId), password_(std::move(password)) {
  for (std::uint32_t k = 0; k < count; ++k) {
    auto& record = records_[k];
    PutLe32(&record[8], firstId + k);
    const std::uint32_t address = ip + k;
    const std::uint8_t mac[6] = {0x02,
                                 0x50,
                                 static_cast<std::uint8_t>(ip >> 8),
                                 static_cast<std::uint8_t>(ip),
                                 static_cast<std::uint8_t>(k >> 8),
                                 static_cast<std::uint8_t>(k)};
    std::copy(std::begin(mac), std::end(mac), &record[12]);
    PutAddress(&record[20], address);
    PutAddress(&record[24], 0xFFFFFF00u);
    PutAddress(&record[28], (address & 0xFFFFFF00u) | 1u);
  }
}

std::span<const std::uint8_t> DiscoveryAnswers::Stretch(std::size_t k) const {
  // Returns a view of bytes 8 to 31 of the stored record, not a copy, so a later Set changes what
  // the span shows. The index k must be below size().
  return std::span(records_[k]).subspan(kStretchStart);
}

DiscoveryAnswers::Answer DiscoveryAnswers::Handle(std::span<const std::uint8_t> datagram) {
  // Frames shorter than the header cannot carry an id and type, so they are logged and ignored.
  if (datagram.size() < kHeader) {
    return {{}, "not a discovery frame (" + HexBytes(datagram) + "), ignored"};
  }
  const std::uint32_t deviceId = Le32(datagram.subspan(2, 4));
  const std::uint8_t type = datagram[6];
  // A search is answered only when its device id is 0; a search with any other id falls through to
  // the ignored case below.
  if (type == kSearch && deviceId == 0) {
    return Search(datagram);
  }
  if (type == kSet) {
    return Set(datagram, deviceId);
  }
  char text[80];
  std::snprintf(text, sizeof text, "frame of type %02X for device %u (%zu bytes), ignored", type,
                deviceId, datagram.size());
  return {{}, text};
}

DiscoveryAnswers::Answer DiscoveryAnswers::Search(std::span<const std::uint8_t> datagram) {
  // Handle has already ensured at least 9 bytes, so size() - 2 cannot wrap. The checksum covers
  // everything after its own two bytes.
  if (!ChecksumMatches(datagram, datagram.size() - 2)) {
    return {{}, "search with a wrong checksum (" + HexBytes(datagram) + "), ignored"};
  }
  Answer answer;
  answer.replies.reserve(records_.size());
  for (std::size_t k = 0; k < records_.size(); ++k) {
    // Each reply carries its own printer's id in the header and that printer's stretch, in record
    // order.
    answer.replies.push_back(Frame(firstId_ + static_cast<std::uint32_t>(k), kSearch, Stretch(k)));
  }
  answer.log = "search answered as " + std::to_string(records_.size()) + " printer" +
               (records_.size() == 1 ? "" : "s");
  // The full record is logged only for a single printer, which keeps the log to one line.
  if (records_.size() == 1) {
    answer.log += " (device " + std::to_string(firstId_) + ", " + RecordText(records_[0]) + ")";
  }
  return answer;
}

DiscoveryAnswers::Answer DiscoveryAnswers::Set(std::span<const std::uint8_t> datagram,
                                               std::uint32_t deviceId) {
  const std::string name = "set request for device " + std::to_string(deviceId);
  // The request must be at least 41 bytes long and its count byte at offset 8 must be 0x19. Bytes
  // beyond 41 are allowed, but the checksum below does not cover them.
  if (datagram.size() < kSetRequestSize || datagram[8] != 0x19) {
    return {{}, name + " of the wrong shape (" + HexBytes(datagram) + "), ignored"};
  }
  if (!ChecksumMatches(datagram, kSetRequestSize - 2)) {
    return {{}, name + " with a wrong checksum, ignored"};
  }
  // The difference is taken in 64 bits, but it still wraps when deviceId is below firstId_, which
  // is why that case is checked on its own next.
  const std::uint64_t k = std::uint64_t{deviceId} - firstId_;
  if (deviceId < firstId_ || k >= records_.size()) {
    return {{}, name + ": no such printer here, ignored"};
  }
  const auto request = datagram.subspan(kHeader, 32);
  // The password is the first 8 request bytes, cut at the first zero byte, and is compared as
  // text.
  const std::string password = PasswordText(request.first(8));
  if (password != password_) {
    // A refusal is a type 0x90 frame whose single data byte is 0x81, and the record is left
    // unchanged.
    const std::uint8_t refusal[] = {0x81};
    return {{Frame(deviceId, kRefused, refusal)},
            name + ": wrong password \"" + password + "\", refused (90 81)"};
  }
  auto& record = records_[k];
  // Only the MAC (bytes 12 to 17) and the IP, mask and gateway (bytes 20 to 31) are taken over.
  // The device id, the password bytes and the spare bytes keep their old values, and password_ is
  // never changed by a set request.
  std::copy(request.begin() + 12, request.begin() + 18, record.begin() + 12);
  std::copy(request.begin() + 20, request.end(), record.begin() + 20);
  return {
      {Frame(deviceId, kSet, Stretch(k))},
      name + ": password accepted, now " + RecordText(record) + "; answered with the new record"};
}

}  // namespace virtual_printer
