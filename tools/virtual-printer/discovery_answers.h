#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace virtual_printer {

// The printer's side of the UDP discovery protocol (port 6001), without sockets: it answers a
// search with its network record, takes new settings from a set request that carries its device
// id and the right password, and refuses a wrong password. One listener can stand for several
// printers: they answer one search each with a record of their own.
//
// Frame: checksum (2 bytes, little-endian sum of the bytes after it), device id (4, LE), type
// (0x03 search, 0x10 set, 0x90 password refused), record offset, count, data. The 32-byte
// record: password (0-7), device id (8-11), MAC (12-17), spare (18-19), then IP, mask and
// gateway (20-31), each stored last octet first.
class DiscoveryAnswers {
 public:
  using Bytes = std::vector<std::uint8_t>;
  static constexpr const char* kDefaultPassword = "60417395";

  // `count` printers: printer k has device id `firstId` + k, IP address `ip` + k (host order,
  // first octet most significant), mask 255.255.255.0, the gateway .1 of its network and the
  // MAC 02.50.<third and fourth octet of `ip`>.<k as two bytes>.
  DiscoveryAnswers(std::uint32_t firstId, std::uint32_t ip, std::uint32_t count,
                   std::string password = kDefaultPassword);

  struct Answer {
    std::vector<Bytes> replies;  // to the sender, in order
    std::string log;             // one line: the request decoded and what was done
  };
  Answer Handle(std::span<const std::uint8_t> datagram);

  std::size_t size() const { return records_.size(); }
  // Record bytes 8 to 31 of printer k, as a search reply carries them.
  std::span<const std::uint8_t> Stretch(std::size_t k) const;

 private:
  Answer Search(std::span<const std::uint8_t> datagram);
  Answer Set(std::span<const std::uint8_t> datagram, std::uint32_t deviceId);

  std::vector<std::array<std::uint8_t, 32>> records_;
  std::uint32_t firstId_;
  std::string password_;
};

}  // namespace virtual_printer
