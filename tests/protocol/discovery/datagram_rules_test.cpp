/*
 * Tests React, which takes a received discovery datagram, the current printer list and an optional
 * chosen row index, and returns a Reaction holding an action, a reason for ignoring, a row and a
 * message. Reply builds frames with a checksum that can be made wrong on purpose. Stretch cuts
 * slices out of a 32-byte record whose bytes 8 to 31 are printer A's. Check compares every field
 * of a Case with what React returns. The tables cover search replies (type 0x03), set replies
 * (0x10) and refusals (0x90), including which check wins when several would fail.
 */
#include "protocol/discovery/datagram_rules.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace protocol::discovery {
namespace {

// Record bytes 8 to 31 of printer A: device id 305419896, MAC 00.1A.2B.3C.4D.5E, spare,
// IP 192.168.1.100, mask 255.255.255.0, gateway 192.168.1.1.
const Bytes kStretchA = {0x78, 0x56, 0x34, 0x12, 0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E, 0x00, 0x00,
                         0x64, 0x01, 0xA8, 0xC0, 0x00, 0xFF, 0xFF, 0xFF, 0x01, 0x01, 0xA8, 0xC0};
const PrinterRow kRowA = {"305419896", "192.168.1.100", "00.1A.2B.3C.4D.5E", "255.255.255.0",
                          "192.168.1.1"};
// Matches the first four bytes of kStretchA read little-endian: 0x12345678 is 305419896.
constexpr std::uint32_t kIdA = 0x12345678;

// A reply frame whose checksum is computed here, over count + 7 bytes from offset 2 (or what
// there is), plus `wrongBy`.
Bytes Reply(std::uint32_t id, std::uint8_t type, std::uint8_t offset, std::uint8_t count,
            const Bytes& data, int wrongBy = 0) {
  // The first two bytes are checksum placeholders filled in below. Then come the id low byte
  // first, the type, the record offset and the count, so data starts at byte 9.
  Bytes frame = {0,
                 0,
                 static_cast<std::uint8_t>(id),
                 static_cast<std::uint8_t>(id >> 8),
                 static_cast<std::uint8_t>(id >> 16),
                 static_cast<std::uint8_t>(id >> 24),
                 type,
                 offset,
                 count};
  frame.insert(frame.end(), data.begin(), data.end());
  // The sum covers the 7 header bytes after the checksum plus count data bytes, clipped to the
  // frame when fewer came. For example, count 24 with 10 data bytes gives a 19-byte frame, and end
  // = min(19, 33) = 19.
  const std::size_t end = std::min(frame.size(), std::size_t{count} + 9);
  // wrongBy is added before the value is cut to 16 bits, so any nonzero value, negative ones
  // included through unsigned wrap, makes the stored checksum differ from the true sum.
  const unsigned sum = std::accumulate(frame.begin() + 2, frame.begin() + end, 0u) + wrongBy;
  // Only the low 16 bits are stored, low byte first.
  frame[0] = static_cast<std::uint8_t>(sum);
  frame[1] = static_cast<std::uint8_t>(sum >> 8);
  return frame;
}

// Because the record's first 8 bytes are zero padding, `from` equals the record offset:
// Stretch(12, 20) starts at the MAC and runs to the end of the gateway. It needs from + count <=
// 32.
Bytes Stretch(std::size_t from, std::size_t count) {
  Bytes record(8, 0);
  record.insert(record.end(), kStretchA.begin(), kStretchA.end());
  return Bytes(record.begin() + from, record.begin() + from + count);
}

// Index 9 is the last MAC byte and index 12 is the IP's first stored byte, which is its last
// dotted octet.
Bytes WithMacAndIp(Bytes stretch, std::uint8_t macLast, std::uint8_t ipLast) {
  stretch[9] = macLast;
  stretch[12] = ipLast;
  return stretch;
}

// Fields not given keep their defaults: why is No, and row and message are empty.
struct Case {
  const char* label;
  Bytes datagram;
  Action action;
  Ignored why = Ignored::No;
  PrinterRow row{};
  std::string message{};
};

// The index is compared only for ReplaceChosenRow, the one action that uses it.
void Check(const Case& c, const PrinterList& list, std::optional<std::size_t> chosen,
           std::size_t replacedIndex = 0) {
  const Reaction reaction = React(c.datagram, list, chosen);
  EXPECT_EQ(reaction.action, c.action) << c.label;
  EXPECT_EQ(reaction.why, c.why) << c.label;
  EXPECT_EQ(reaction.row, c.row) << c.label;
  EXPECT_EQ(reaction.message, c.message) << c.label;
  if (c.action == Action::ReplaceChosenRow) {
    EXPECT_EQ(reaction.index, replacedIndex) << c.label;
  }
}

// Search replies against a list that already holds printer A.
TEST(DatagramRules, SearchReplies) {
  // With printer A listed, a reply carrying A's MAC and IP pair is AlreadyListed. The next two
  // cases show that a change in either one alone appends a row.
  PrinterList list;
  list.Append(kRowA);
  // The order of checks can be read from the cases. A bad checksum shows a message even when the
  // offset is bad. With count 255 in a 200-byte datagram, 9 + 255 exceeds both the datagram and
  // the record, and CountPastDatagram wins. Offsets 8, 12 and 20 are accepted, while 0, 9, 16 and
  // 24 are not.
  const Case cases[] = {
      {"literal full reply, offset 8 count 24, already listed",
       {0xAB, 0x09, 0x78, 0x56, 0x34, 0x12, 0x03, 0x08, 0x18, 0x78, 0x56,
        0x34, 0x12, 0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E, 0x00, 0x00, 0x64,
        0x01, 0xA8, 0xC0, 0x00, 0xFF, 0xFF, 0xFF, 0x01, 0x01, 0xA8, 0xC0},
       Action::Ignore,
       Ignored::AlreadyListed},
      {"same IP, other MAC",
       Reply(kIdA, 0x03, 8, 24, WithMacAndIp(kStretchA, 0x5F, 100)),
       Action::AppendRow,
       Ignored::No,
       {"305419896", "192.168.1.100", "00.1A.2B.3C.4D.5F", "255.255.255.0", "192.168.1.1"}},
      {"same MAC, other IP",
       Reply(kIdA, 0x03, 8, 24, WithMacAndIp(kStretchA, 0x5E, 101)),
       Action::AppendRow,
       Ignored::No,
       {"305419896", "192.168.1.101", "00.1A.2B.3C.4D.5E", "255.255.255.0", "192.168.1.1"}},
      {"device id all ones shows as -1",
       Reply(0xFFFFFFFF, 0x03, 8, 24,
             [] {
               Bytes s = WithMacAndIp(kStretchA, 0x01, 7);
               // The row's id comes from record bytes 8 to 11, not from the header, so 0xFF in all
               // four shows as signed -1. The header id is also all ones, since a header id of 0
               // is ignored.
               std::fill_n(s.begin(), 4, 0xFF);
               return s;
             }()),
       Action::AppendRow,
       Ignored::No,
       {"-1", "192.168.1.7", "00.1A.2B.3C.4D.01", "255.255.255.0", "192.168.1.1"}},
      {"offset 12: MAC to gateway of printer A, already listed",
       Reply(kIdA, 0x03, 12, 20, Stretch(12, 20)), Action::Ignore, Ignored::AlreadyListed},
      {"offset 12: MAC to gateway, id 0 in the row",
       Reply(kIdA, 0x03, 12, 20,
             [] {
               // Index 8 of this slice is record byte 20, the first stored IP byte, which makes
               // the pair new. Starting at offset 12 leaves the id bytes zero, so the row shows id
               // 0 even though the header carries kIdA.
               Bytes d = Stretch(12, 20);
               d[8] = 200;  // IP 192.168.1.200
               return d;
             }()),
       Action::AppendRow,
       Ignored::No,
       {"0", "192.168.1.200", "00.1A.2B.3C.4D.5E", "255.255.255.0", "192.168.1.1"}},
      {"offset 20: addresses only",
       Reply(kIdA, 0x03, 20, 12, Stretch(20, 12)),
       Action::AppendRow,
       Ignored::No,
       {"0", "192.168.1.100", "00.00.00.00.00.00", "255.255.255.0", "192.168.1.1"}},
      {"offset 20, count 4: the IP alone",
       Reply(kIdA, 0x03, 20, 4, Stretch(20, 4)),
       Action::AppendRow,
       Ignored::No,
       {"0", "192.168.1.100", "00.00.00.00.00.00", "0.0.0.0", "0.0.0.0"}},
      {"bad checksum",
       Reply(kIdA, 0x03, 8, 24, kStretchA, 1),
       Action::ShowMessage,
       Ignored::No,
       {},
       "LRC错误处理"},
      {"bad checksum beats a bad offset",
       Reply(kIdA, 0x03, 9, 4, Stretch(9, 4), -1),
       Action::ShowMessage,
       Ignored::No,
       {},
       "LRC错误处理"},
      {"offset 0", Reply(kIdA, 0x03, 0, 8, Bytes(8, 0x31)), Action::Ignore, Ignored::RecordOffset},
      {"offset 9", Reply(kIdA, 0x03, 9, 4, Stretch(9, 4)), Action::Ignore, Ignored::RecordOffset},
      {"offset 16", Reply(kIdA, 0x03, 16, 16, Stretch(16, 16)), Action::Ignore,
       Ignored::RecordOffset},
      {"offset 24", Reply(kIdA, 0x03, 24, 8, Stretch(24, 8)), Action::Ignore,
       Ignored::RecordOffset},
      {"offset 20 plus count 13 runs past the record",
       Reply(kIdA, 0x03, 20, 13,
             [] {
               Bytes d = Stretch(20, 12);
               // Twelve bytes reach the record end at 32, and the thirteenth puts offset + count
               // at 33. The data is all present, so the reason is PastRecordEnd, not
               // CountPastDatagram.
               d.push_back(0x77);
               return d;
             }()),
       Action::Ignore, Ignored::PastRecordEnd},
      {"offset 8 plus count 180 runs past the record", Reply(kIdA, 0x03, 8, 180, Bytes(180, 0x41)),
       Action::Ignore, Ignored::PastRecordEnd},
      {"count 24 but 10 data bytes received", Reply(kIdA, 0x03, 8, 24, Stretch(8, 10)),
       Action::Ignore, Ignored::CountPastDatagram},
      {"count 255 in a 200-byte datagram", Reply(kIdA, 0x03, 8, 255, Bytes(191, 0x41)),
       Action::Ignore, Ignored::CountPastDatagram},
      {"device id 0", Reply(0, 0x03, 8, 24, kStretchA), Action::Ignore, Ignored::DeviceIdZero},
      {"the page's own search request", SearchRequest(), Action::Ignore, Ignored::DeviceIdZero},
      {"eight bytes", Bytes(8, 0x01), Action::Ignore, Ignored::TooShort},
      {"nothing", Bytes{}, Action::Ignore, Ignored::TooShort},
      {"type 0x04", Reply(kIdA, 0x04, 8, 24, kStretchA), Action::Ignore, Ignored::UnknownType},
  };
  // Search replies need no chosen row, so none is given.
  for (const Case& c : cases) {
    Check(c, list, std::nullopt);
  }
}

// Set replies and refusals, with row 1 of three chosen.
TEST(DatagramRules, SetRepliesAndRefusals) {
  // None of these three rows is printer A, and row 1 is the one a valid set reply replaces.
  PrinterList list;
  list.Append({"1", "10.0.0.1", "02.00.00.00.00.01", "255.0.0.0", "10.0.0.254"});
  list.Append({"2", "10.0.0.2", "02.00.00.00.00.02", "255.0.0.0", "10.0.0.254"});
  list.Append({"3", "10.0.0.3", "02.00.00.00.00.03", "255.0.0.0", "10.0.0.254"});
  // The same bytes as kStretchA with 0x81 as the first data byte. With a wrong checksum, this mark
  // turns BadChecksum into a verification-failure message. 0x80, or no data at all, stays
  // BadChecksum.
  Bytes failureMark = Stretch(8, 24);
  failureMark[0] = 0x81;
  // 0x10 replies follow the same offset and length rules as search replies. 0x90 refusals skip the
  // checksum but need a ninth byte equal to 0x81, and their message shows the header id as a
  // signed number.
  const Case cases[] = {
      {"new settings", Reply(kIdA, 0x10, 8, 24, kStretchA), Action::ReplaceChosenRow, Ignored::No,
       kRowA},
      {"new settings at offset 12",
       Reply(kIdA, 0x10, 12, 20, Stretch(12, 20)),
       Action::ReplaceChosenRow,
       Ignored::No,
       {"0", "192.168.1.100", "00.1A.2B.3C.4D.5E", "255.255.255.0", "192.168.1.1"}},
      {"offset 16", Reply(kIdA, 0x10, 16, 16, Stretch(16, 16)), Action::Ignore,
       Ignored::RecordOffset},
      {"offset 20 plus count 20", Reply(kIdA, 0x10, 20, 20, Bytes(20, 1)), Action::Ignore,
       Ignored::PastRecordEnd},
      {"count past the datagram", Reply(kIdA, 0x10, 8, 24, Stretch(8, 23)), Action::Ignore,
       Ignored::CountPastDatagram},
      {"verification failed",
       Reply(kIdA, 0x10, 8, 24, failureMark, 5),
       Action::ShowMessage,
       Ignored::No,
       {},
       "校验失败\n打印机:305419896参数设置失败"},
      {"bad checksum without the mark", Reply(kIdA, 0x10, 8, 24, kStretchA, 5), Action::Ignore,
       Ignored::BadChecksum},
      // A failure report whose count says more than came: read as far as it goes.
      {"verification failed, count past the datagram",
       Reply(kIdA, 0x10, 8, 24, {0x81, 0x00}, 5),
       Action::ShowMessage,
       Ignored::No,
       {},
       "校验失败\n打印机:305419896参数设置失败"},
      {"count past the datagram, bad checksum without the mark",
       Reply(kIdA, 0x10, 8, 24, {0x80, 0x00}, 5), Action::Ignore, Ignored::BadChecksum},
      {"count past the datagram, nothing after the header", Reply(kIdA, 0x10, 8, 24, {}, 5),
       Action::Ignore, Ignored::BadChecksum},
      {"device id 0", Reply(0, 0x10, 8, 24, kStretchA), Action::Ignore, Ignored::DeviceIdZero},
      // The refusal's checksum is never looked at.
      {"wrong password",
       Reply(kIdA, 0x90, 8, 1, {0x81}, 77),
       Action::ShowMessage,
       Ignored::No,
       {},
       "密码错误!\n打印机:305419896参数设置失败!"},
      {"wrong password, negative id",
       Reply(0x80000000, 0x90, 0, 0, {0x81}),
       Action::ShowMessage,
       Ignored::No,
       {},
       "密码错误!\n打印机:-2147483648参数设置失败!"},
      {"0x90 without the mark", Reply(kIdA, 0x90, 8, 1, {0x80}), Action::Ignore,
       Ignored::NotARefusal},
      {"0x90 without byte 9", Reply(kIdA, 0x90, 8, 1, {}), Action::Ignore, Ignored::TooShort},
      {"0x90 for device 0", Reply(0, 0x90, 8, 1, {0x81}), Action::Ignore, Ignored::DeviceIdZero},
  };
  for (const Case& c : cases) {
    // Every case has row 1 chosen, and 1 is also the index a ReplaceChosenRow reaction must carry.
    Check(c, list, 1, 1);
  }
}

// With one row listed, only index 0 is valid: no choice, 1 (one past the end) and 7 all give
// NoChosenRow.
TEST(DatagramRules, AValidSetReplyNeedsAChosenRow) {
  PrinterList list;
  list.Append(kRowA);
  const Bytes reply = Reply(kIdA, 0x10, 8, 24, kStretchA);
  const std::optional<std::size_t> choices[] = {std::nullopt, 1, 7};
  for (const std::optional<std::size_t>& chosen : choices) {
    const Reaction reaction = React(reply, list, chosen);
    EXPECT_EQ(reaction.action, Action::Ignore);
    EXPECT_EQ(reaction.why, Ignored::NoChosenRow);
  }
  // The same reply with row 0 chosen is accepted, which shows the reply itself was valid.
  EXPECT_EQ(React(reply, list, 0).action, Action::ReplaceChosenRow);
}

}  // namespace
}  // namespace protocol::discovery
