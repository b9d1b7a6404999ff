/*
 * Drives DiscoveryAnswers, which answers discovery datagrams on behalf of a run of printers, using
 * search and set requests built byte by byte. It checks each reply frame and log line. Each
 * printer's device id, IP and the last two MAC bytes step up with its index from kFirstId and kIp.
 * SetRequest forms a set frame from a device id, a password and 20 settings bytes. Handle applies
 * an accepted frame to that printer's record, which Stretch exposes and later searches report.
 */
#include "tools/virtual-printer/discovery_answers.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>

namespace virtual_printer {
namespace {

using Bytes = DiscoveryAnswers::Bytes;

constexpr std::uint32_t kFirstId = 20250001;  // 0x0134FD91
constexpr std::uint32_t kIp = 0x7F001E05;     // 127.0.30.5

// The first byte 0x24 is the sum of bytes 2 onward, 0x03 + 0x08 + 0x19, which is the rule
// SetRequest uses. Bytes 2 to 5, where a set frame puts the device id, are zero here.
const Bytes kSearch = {0x24, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03, 0x08, 0x19,
                       0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};

// A set request as the setting program builds it: checksum over bytes 2 to 40.
Bytes SetRequest(std::uint32_t id, const std::string& password, const Bytes& macIpMaskGateway) {
  // Bytes 0 and 1 hold the checksum and are filled last; bytes 2 to 5 carry the id, lowest byte
  // first.
  Bytes frame = {0,
                 0,
                 static_cast<std::uint8_t>(id),
                 static_cast<std::uint8_t>(id >> 8),
                 static_cast<std::uint8_t>(id >> 16),
                 static_cast<std::uint8_t>(id >> 24),
                 0x10,
                 0x08,
                 0x19};
  // The password goes into a zeroed 8-byte field, so a shorter one is padded with zeros.
  Bytes field(8, 0);
  std::copy(password.begin(), password.end(), field.begin());
  frame.insert(frame.end(), field.begin(), field.end());
  // Repeats the id after the password; the 20 settings bytes then make 41 bytes in all, so the 40
  // bytes of shortSet are one short.
  frame.insert(frame.end(), frame.begin() + 2, frame.begin() + 6);
  frame.insert(frame.end(), macIpMaskGateway.begin(), macIpMaskGateway.end());
  // Sums bytes 2 to the end and stores the low 16 bits, low byte first.
  const unsigned sum = std::accumulate(frame.begin() + 2, frame.end(), 0u);
  frame[0] = static_cast<std::uint8_t>(sum);
  frame[1] = static_cast<std::uint8_t>(sum >> 8);
  return frame;
}

// MAC 00.1A.2B.3C.4D.5E, spare, IP 10.9.8.7, mask 255.255.0.0, gateway 10.9.0.1.
const Bytes kNewSettings = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E, 0x00, 0x00, 0x07, 0x08,
                            0x09, 0x0A, 0x00, 0x00, 0xFF, 0xFF, 0x01, 0x00, 0x09, 0x0A};

TEST(DiscoveryAnswers, AnswersASearchWithTheWholeRecord) {
  DiscoveryAnswers printer(kFirstId, kIp, 1);
  const DiscoveryAnswers::Answer answer = printer.Handle(kSearch);
  const Bytes expected = {0x5B, 0x08, 0x91, 0xFD, 0x34, 0x01, 0x03, 0x08, 0x18, 0x91, 0xFD,
                          0x34, 0x01, 0x02, 0x50, 0x1E, 0x05, 0x00, 0x00, 0x00, 0x00, 0x05,
                          0x1E, 0x00, 0x7F, 0x00, 0xFF, 0xFF, 0xFF, 0x01, 0x1E, 0x00, 0x7F};
  ASSERT_EQ(answer.replies.size(), 1u);
  EXPECT_EQ(answer.replies[0], expected);
  EXPECT_NE(answer.log.find("search answered as 1 printer (device 20250001, IP 127.0.30.5, mask "
                            "255.255.255.0, gateway 127.0.30.1, MAC 02.50.1E.05.00.00)"),
            std::string::npos)
      << answer.log;
}

TEST(DiscoveryAnswers, StandsForSeveralDistinctPrinters) {
  DiscoveryAnswers printers(kFirstId, kIp, 300);
  const DiscoveryAnswers::Answer answer = printers.Handle(kSearch);
  ASSERT_EQ(answer.replies.size(), 300u);
  const Bytes& last = answer.replies[299];
  // Device id 20250300 in the header and the record, MAC ending 01 2B, IP 127.0.31.48.
  EXPECT_EQ(Bytes(last.begin() + 2, last.begin() + 6), (Bytes{0xBC, 0xFE, 0x34, 0x01}));
  EXPECT_EQ(Bytes(last.begin() + 9, last.begin() + 13), (Bytes{0xBC, 0xFE, 0x34, 0x01}));
  EXPECT_EQ(Bytes(last.begin() + 13, last.begin() + 19),
            (Bytes{0x02, 0x50, 0x1E, 0x05, 0x01, 0x2B}));
  EXPECT_EQ(Bytes(last.begin() + 21, last.begin() + 25), (Bytes{0x30, 0x1F, 0x00, 0x7F}));
  // With many printers the log holds only the count, not each record.
  EXPECT_EQ(answer.log, "search answered as 300 printers");
}

TEST(DiscoveryAnswers, TakesNewSettingsWithTheRightPasswordOnly) {
  DiscoveryAnswers printers(kFirstId, kIp, 2);
  const DiscoveryAnswers::Answer refused =
      printers.Handle(SetRequest(kFirstId + 1, "12345678", kNewSettings));
  ASSERT_EQ(refused.replies.size(), 1u);
  // The reply follows the same checksum rule: 0x92 + 0xFD + 0x34 + 0x01 + 0x90 + 0x08 + 0x01 +
  // 0x81 = 0x2DE, stored as DE 02.
  EXPECT_EQ(refused.replies[0],
            (Bytes{0xDE, 0x02, 0x92, 0xFD, 0x34, 0x01, 0x90, 0x08, 0x01, 0x81}));
  EXPECT_NE(refused.log.find("wrong password \"12345678\", refused (90 81)"), std::string::npos);
  // The refused request left printer 1 at its first IP, kIp + 1, stored as 06 1E 00 7F.
  EXPECT_EQ(Bytes(printers.Stretch(1).begin() + 12, printers.Stretch(1).begin() + 16),
            (Bytes{0x06, 0x1E, 0x00, 0x7F}));

  const DiscoveryAnswers::Answer taken =
      printers.Handle(SetRequest(kFirstId + 1, "60417395", kNewSettings));
  ASSERT_EQ(taken.replies.size(), 1u);
  Bytes stretch = {0x92, 0xFD, 0x34, 0x01};
  stretch.insert(stretch.end(), kNewSettings.begin(), kNewSettings.end());
  // The reply carries the request's type bytes with the last byte 18 in place of 19, as a search
  // reply does, followed by the new record.
  EXPECT_EQ(Bytes(taken.replies[0].begin() + 6, taken.replies[0].begin() + 9),
            (Bytes{0x10, 0x08, 0x18}));
  EXPECT_EQ(Bytes(taken.replies[0].begin() + 9, taken.replies[0].end()), stretch);
  EXPECT_EQ(Bytes(printers.Stretch(1).begin(), printers.Stretch(1).end()), stretch);
  EXPECT_NE(taken.log.find("now IP 10.9.8.7, mask 255.255.0.0, gateway 10.9.0.1, MAC "
                           "00.1A.2B.3C.4D.5E"),
            std::string::npos)
      << taken.log;
  // The other printer keeps its settings; the next search reports the new ones.
  const DiscoveryAnswers::Answer search = printers.Handle(kSearch);
  ASSERT_EQ(search.replies.size(), 2u);
  // Printer 1 reports the new record, while printer 0 keeps IP low byte 05 at reply offset 21,
  // which is record offset 12.
  EXPECT_EQ(Bytes(search.replies[1].begin() + 9, search.replies[1].end()), stretch);
  EXPECT_EQ(search.replies[0][21], 0x05);
}

// Requests that are not answered, each logged with the reason.
TEST(DiscoveryAnswers, LeavesOtherDatagramsUnanswered) {
  Bytes badChecksum = SetRequest(kFirstId, "60417395", kNewSettings);
  // Flipping one bit of the stored checksum makes it disagree with the sum of the rest.
  badChecksum[0] ^= 1;
  Bytes shortSet = SetRequest(kFirstId, "60417395", kNewSettings);
  shortSet.resize(40);
  Bytes badSearch = kSearch;
  // Adds 1 to the sum of bytes 2 onward, which then no longer equals 0x24.
  badSearch[16] = 1;
  Bytes reply = kSearch;
  // Byte 2 makes the device id 1, while byte 6 keeps the 03 that the log names as the frame type.
  reply[2] = 1;
  // The first two rows name the neighbours of the only printer, one id above it and one below.
  const std::pair<Bytes, const char*> cases[] = {
      {SetRequest(kFirstId + 1, "60417395", kNewSettings), "no such printer here"},
      {SetRequest(kFirstId - 1, "60417395", kNewSettings), "no such printer here"},
      {badChecksum, "wrong checksum"},
      {shortSet, "wrong shape"},
      {badSearch, "search with a wrong checksum"},
      {reply, "frame of type 03 for device 1"},
      {Bytes{0x01, 0x02}, "not a discovery frame (01 02)"},
  };
  DiscoveryAnswers printer(kFirstId, kIp, 1);
  for (const auto& [datagram, reason] : cases) {
    const DiscoveryAnswers::Answer answer = printer.Handle(datagram);
    EXPECT_TRUE(answer.replies.empty()) << reason;
    EXPECT_NE(answer.log.find(reason), std::string::npos) << answer.log;
  }
  // No refused datagram changed printer 0's IP low byte.
  EXPECT_EQ(printer.Stretch(0)[12], 0x05);
}

}  // namespace
}  // namespace virtual_printer
