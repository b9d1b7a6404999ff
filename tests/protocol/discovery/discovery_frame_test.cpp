/*
 * Tests the frame-level pieces under the discovery rules. These are the fixed search request, the
 * 16-bit wrapping byte sum, reading the nine-byte little-endian header, and the text forms of
 * addresses, MACs and device ids in both directions. Reading text back is strict: any text that is
 * not the exact expected form gives nullopt.
 */
#include "protocol/discovery/discovery_frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace protocol::discovery {
namespace {

TEST(SearchRequest, IsTheSameSeventeenBytesEveryTime) {
  // The checksum 0x0024 is 0x03 + 0x08 + 0x19 = 36, stored low byte first, followed by device id
  // 0, type 0x03, offset 8 and count 0x19.
  const Bytes expected = {0x24, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03, 0x08, 0x19,
                          0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
  EXPECT_EQ(SearchRequest(), expected);
  EXPECT_EQ(SearchRequest(), SearchRequest());
}

TEST(Checksum, AddsBytesIntoSixteenBitsThatWrap) {
  struct Case {
    Bytes bytes;
    std::uint16_t sum;
  };
  // 257 × 0xFF = 65535 just fits. 258 × 0xFF = 65790 wraps to 254.
  const Case cases[] = {
      {{}, 0x0000},
      {{0x03, 0x08, 0x19}, 0x0024},
      {Bytes(257, 0xFF), static_cast<std::uint16_t>(257 * 0xFF)},
      {Bytes(258, 0xFF), static_cast<std::uint16_t>((258 * 0xFF) % 65536)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Checksum(c.bytes), c.sum) << c.bytes.size();
  }
}

TEST(DiscoveryFrame, ReadsTheHeaderLittleEndianAndNeedsNineBytes) {
  // 0xAB, 0x09 reads as 0x09AB, offset 0x0C is 12, and count 2 matches the two data bytes that
  // follow.
  const Bytes datagram = {0xAB, 0x09, 0x78, 0x56, 0x34, 0x12, 0x03, 0x0C, 0x02, 0xEE, 0xFF};
  const auto frame = DiscoveryFrame::Read(datagram);
  ASSERT_TRUE(frame.has_value());
  EXPECT_EQ(frame->checksum, 0x09AB);
  EXPECT_EQ(frame->deviceId, 0x12345678u);
  EXPECT_EQ(frame->type, 0x03);
  EXPECT_EQ(frame->recordOffset, 12);
  EXPECT_EQ(frame->count, 2);
  EXPECT_EQ(Bytes(frame->data.begin(), frame->data.end()), (Bytes{0xEE, 0xFF}));
  // Eight bytes stop before the count byte, so the header is incomplete and Read gives nullopt.
  EXPECT_FALSE(DiscoveryFrame::Read(std::span(datagram).first(8)).has_value());
}

// The text forms both ways: what the list shows and what the set dialog reads back.
TEST(TextForms, AddressesAreWrittenFirstOctetFirstFromBytesStoredLastFirst) {
  struct Case {
    std::array<std::uint8_t, 4> stored;
    const char* text;
  };
  // Each case is checked both ways. The array holds the last octet first, so {100, 1, 168, 192} is
  // written as 192.168.1.100.
  const Case cases[] = {
      {{100, 1, 168, 192}, "192.168.1.100"},
      {{0, 255, 255, 255}, "255.255.255.0"},
      {{0, 0, 0, 0}, "0.0.0.0"},
      {{1, 2, 3, 4}, "4.3.2.1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AddressText(c.stored), c.text);
    EXPECT_EQ(ReadAddressText(c.text), c.stored) << c.text;
  }
  // Leading zeros are read as decimal, never as octal.
  EXPECT_EQ(ReadAddressText("192.168.001.010"), (std::array<std::uint8_t, 4>{10, 1, 168, 192}));
}

TEST(TextForms, MacIsSixUpperCaseHexPairsSeparatedByDots) {
  // These are 0x00, 0x1A, 0x2B, 0x3C, 0x4D and 0x5E, the MAC of printer A.
  const std::array<std::uint8_t, 6> mac = {0, 26, 43, 60, 77, 94};
  EXPECT_EQ(MacText(mac), "00.1A.2B.3C.4D.5E");
  // Reading accepts either case and single-digit groups, while writing always gives two upper-case
  // digits.
  for (const char* text : {"00.1A.2B.3C.4D.5E", "0.1a.2b.3c.4d.5e", "00.1a.2B.3c.4D.5e"}) {
    EXPECT_EQ(ReadMacText(text), mac) << text;
  }
  EXPECT_EQ(ReadMacText("F.F.F.F.F.F"), (std::array<std::uint8_t, 6>{15, 15, 15, 15, 15, 15}));
}

TEST(TextForms, DeviceIdIsSignedDecimal) {
  // Ids are held unsigned but written as signed 32-bit values, so 0x80000000 becomes -2147483648
  // and 0xFFFFFFFF becomes -1.
  const std::pair<std::uint32_t, const char*> cases[] = {
      {0x12345678, "305419896"},   {1, "1"},           {0x7FFFFFFF, "2147483647"},
      {0x80000000, "-2147483648"}, {0xFFFFFFFF, "-1"},
  };
  for (const auto& [id, text] : cases) {
    EXPECT_EQ(DeviceIdText(id), text) << id;
  }
}

// Texts the set dialog refuses: anything but four decimal octets 0 to 255.
TEST(TextForms, AddressTextsThatAreNotFourOctetsAreRefused) {
  // The refused texts include octets above 255, wrong group counts, empty groups, surrounding
  // blanks, signs, a hex prefix, a four-digit group, a full-width digit and one bare number.
  for (const char* text :
       {"", "192.168.1", "192.168.1.256", "192.168.1.1.1", "192.168.1.100.", ".192.168.1.1",
        "192..1.1", " 192.168.1.1", "192.168.1.1 ", "a.b.c.d", "0x1.2.3.4", "1.2.3.0004",
        "1.2.3.-4", "1.2.3.+4", "192,168,1,1", "4294967295", "１.2.3.4"}) {
    EXPECT_FALSE(ReadAddressText(text).has_value()) << text;
  }
}

TEST(TextForms, MacTextsThatAreNotSixHexGroupsAreRefused) {
  // A three-digit group is refused as well as colon or hyphen separators, so only dots between one
  // or two hex digits pass.
  for (const char* text :
       {"", "00.1A.2B.3C.4D", "00.1A.2B.3C.4D.5E.6F", "000.1A.2B.3C.4D.5E", "00:1A:2B:3C:4D:5E",
        "00-1A-2B-3C-4D-5E", "0G.1A.2B.3C.4D.5E", "00..2B.3C.4D.5E", "00.1A.2B.3C.4D.5E.",
        " 00.1A.2B.3C.4D.5E", "00.1A.2B.3C.4D.-5"}) {
    EXPECT_FALSE(ReadMacText(text).has_value()) << text;
  }
}

}  // namespace
}  // namespace protocol::discovery
