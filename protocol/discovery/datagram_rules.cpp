#include "protocol/discovery/datagram_rules.h"

#include <algorithm>

namespace protocol::discovery {
namespace {

// What a reply handler knows besides the frame.
struct Listing {
  const PrinterList& list;
  std::optional<std::size_t> chosen;
};

Reaction Ignore(Ignored why) {
  return Reaction{Action::Ignore, why, {}, 0, {}};
}

Reaction Show(std::string message) {
  return Reaction{Action::ShowMessage, Ignored::No, {}, 0, std::move(message)};
}

std::string MessageWithDeviceId(std::string_view before, const DiscoveryFrame& frame,
                                std::string_view after) {
  return std::string(before) + DeviceIdText(frame.deviceId) + std::string(after);
}

// Where a reply's data may start in the device record.
constexpr std::uint8_t kReplyRecordOffsets[] = {8, 12, 20};

// A reply is verified over its device id, type, record offset, count and `count` data bytes:
// count + 7 bytes from offset 2. The caller has made sure that they were all received.
bool ChecksumVerifies(const DiscoveryFrame& frame) {
  return Checksum(frame.whole.subspan(kDeviceIdAt, frame.count + 7u)) == frame.checksum;
}

// The record a reply's data fills, from a zeroed record; or why the stretch does not fit.
std::optional<Ignored> CheckStretch(const DiscoveryFrame& frame) {
  if (std::find(std::begin(kReplyRecordOffsets), std::end(kReplyRecordOffsets),
                frame.recordOffset) == std::end(kReplyRecordOffsets)) {
    return Ignored::RecordOffset;
  }
  if (frame.recordOffset + std::size_t{frame.count} > kRecordSize) {
    return Ignored::PastRecordEnd;
  }
  return std::nullopt;
}

PrinterRow RowFromStretch(const DiscoveryFrame& frame) {
  DeviceRecord record;
  std::copy_n(frame.data.begin(), frame.count, record.bytes.begin() + frame.recordOffset);
  return RowFromRecord(record);
}

// Type 0x03: a printer answers a search.
Reaction SearchReply(const DiscoveryFrame& frame, const Listing& listing) {
  if (!ChecksumVerifies(frame)) {
    return Show(std::string(kBadChecksumMessage));
  }
  if (const auto why = CheckStretch(frame)) {
    return Ignore(*why);
  }
  PrinterRow row = RowFromStretch(frame);
  if (listing.list.Contains(row[kMacColumn], row[kIpColumn])) {
    return Ignore(Ignored::AlreadyListed);
  }
  if (listing.list.size() >= kMaxListedPrinters) {
    return Ignore(Ignored::ListFull);
  }
  return Reaction{Action::AppendRow, Ignored::No, std::move(row), 0, {}};
}

// Type 0x10: a printer took new settings and reports its record, or reports that the set
// request failed its verification. The count has been clipped to the data received, so that a
// failure report whose count says more than came is still shown; a record cut short is never
// taken.
Reaction SetReply(const DiscoveryFrame& frame, const Listing& listing) {
  if (!ChecksumVerifies(frame)) {
    // The page's own set request, read back from its socket, ends here: byte 9 is a password
    // digit or 0x00.
    if (!frame.data.empty() && frame.data[0] == kFailureMark) {
      return Show(MessageWithDeviceId(kVerifyFailedBefore, frame, kVerifyFailedAfter));
    }
    return Ignore(Ignored::BadChecksum);
  }
  if (frame.count < frame.whole[kCountAt]) {
    return Ignore(Ignored::CountPastDatagram);
  }
  if (const auto why = CheckStretch(frame)) {
    return Ignore(*why);
  }
  if (!listing.chosen || *listing.chosen >= listing.list.size()) {
    return Ignore(Ignored::NoChosenRow);
  }
  return Reaction{
      Action::ReplaceChosenRow, Ignored::No, RowFromStretch(frame), *listing.chosen, {}};
}

// Type 0x90: the printer refused the password. Its checksum is not looked at.
Reaction PasswordRefused(const DiscoveryFrame& frame, const Listing&) {
  if (frame.data.empty()) {
    return Ignore(Ignored::TooShort);
  }
  if (frame.data[0] != kFailureMark) {
    return Ignore(Ignored::NotARefusal);
  }
  return Show(MessageWithDeviceId(kWrongPasswordBefore, frame, kWrongPasswordAfter));
}

// What a rule does with a count larger than the data bytes received.
enum class ShortData {
  Ignore,  // the handler verifies the checksum over `count` data bytes: they must be there
  Clip,    // the count is cut to the data received, and the handler told of it
  Unread,  // the handler does not read the count
};

struct TypeRule {
  std::uint8_t type;
  ShortData shortData;
  Reaction (*react)(const DiscoveryFrame&, const Listing&);
};
constexpr TypeRule kTypeRules[] = {
    {kSearch, ShortData::Ignore, SearchReply},
    {kSet, ShortData::Clip, SetReply},
    {kPasswordRefused, ShortData::Unread, PasswordRefused},
};

}  // namespace

Reaction React(std::span<const std::uint8_t> datagram, const PrinterList& list,
               std::optional<std::size_t> chosen) {
  auto frame = DiscoveryFrame::Read(datagram);
  if (!frame) {
    return Ignore(Ignored::TooShort);
  }
  if (frame->deviceId == 0) {
    return Ignore(Ignored::DeviceIdZero);
  }
  for (const TypeRule& rule : kTypeRules) {
    if (rule.type != frame->type) {
      continue;
    }
    if (frame->count > frame->data.size()) {
      if (rule.shortData == ShortData::Ignore) {
        return Ignore(Ignored::CountPastDatagram);
      }
      if (rule.shortData == ShortData::Clip) {
        frame->count = static_cast<std::uint8_t>(frame->data.size());
      }
    }
    return rule.react(*frame, Listing{list, chosen});
  }
  return Ignore(Ignored::UnknownType);
}

}  // namespace protocol::discovery
