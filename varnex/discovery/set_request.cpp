/*
 * Turns the set dialog's six texts into a set-request frame, or into a refusal carrying its
 * message. BuildSetRequest first checks for empty fields in kRequired order. It then parses the
 * three addresses and the MAC from their narrowed text, and each failure refuses with its own
 * message. Only then does it fill a DeviceRecord with the addresses, the MAC, the device id and
 * the password, and wrap that record with WriteFrame. Refuse turns a message id of 0 into the
 * device id's message held in code.
 */
#include "varnex/discovery/set_request.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace varnex::discovery {

using namespace protocol::discovery;
namespace {

// The text in 8-bit characters; a character outside ASCII becomes '?', which no address or MAC
// accepts.
std::string Narrow(std::u16string_view text) {
  std::string narrow;
  narrow.reserve(text.size());
  for (char16_t c : text) {
    // Example: a full-width digit becomes '?', so the address or MAC parser rejects the text.
    narrow.push_back(c < 0x80 ? static_cast<char>(c) : '?');
  }
  return narrow;
}

// The fields that must not be empty, in the order they are checked.
struct RequiredText {
  std::u16string SetTexts::*text;
  int messageId;  // 0: the device id's message held in code
};
constexpr RequiredText kRequired[] = {
    {&SetTexts::deviceId, 0},      {&SetTexts::ip, kIpEmpty},
    {&SetTexts::mask, kMaskEmpty}, {&SetTexts::gateway, kGatewayEmpty},
    {&SetTexts::mac, kMacEmpty},   {&SetTexts::password, kPasswordEmpty},
};

// The three addresses: where each goes in the record and its message when it is not valid.
struct AddressInput {
  std::u16string SetTexts::*text;
  RecordField field;
  int invalidMessageId;
};
constexpr AddressInput kAddresses[] = {
    {&SetTexts::ip, kIpField, kIpInvalid},
    {&SetTexts::mask, kMaskField, kMaskInvalid},
    {&SetTexts::gateway, kGatewayField, kGatewayInvalid},
};

SetRequestOutcome Refuse(int messageId) {
  // 0 marks the device id row of kRequired.
  if (messageId == 0) {
    return SetRequestOutcome{{}, 0, kDeviceIdEmpty};
  }
  return SetRequestOutcome{{}, messageId, {}};
}

void WritePassword(std::u16string_view password, std::span<std::uint8_t> field) {
  // The field is zeroed first, so a short password ends in 0x00; a longer one is cut at the
  // field's size. Example: "12a" writes '1', '2', '0' and leaves the remaining bytes 0x00.
  std::fill(field.begin(), field.end(), std::uint8_t{0});
  const std::size_t used = std::min(password.size(), field.size());
  for (std::size_t i = 0; i < used; ++i) {
    const char16_t c = password[i];
    field[i] = static_cast<std::uint8_t>(c >= u'0' && c <= u'9' ? c : u'0');
  }
}

}  // namespace

std::int32_t ReadDeviceIdText(std::u16string_view text) {
  std::size_t at = 0;
  // Skips spaces and the characters from tab to carriage return.
  while (at < text.size() && (text[at] == u' ' || (text[at] >= u'\t' && text[at] <= u'\r'))) {
    ++at;
  }
  bool negative = false;
  if (at < text.size() && (text[at] == u'+' || text[at] == u'-')) {
    negative = text[at] == u'-';
    ++at;
  }
  // kLimit is 2147483648. Clamping at each digit keeps value within 64 bits however many digits
  // follow. A negative value may reach -2147483648, while a positive one is held at 2147483647.
  constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  std::int64_t value = 0;
  for (; at < text.size() && text[at] >= u'0' && text[at] <= u'9'; ++at) {
    value = std::min(value * 10 + (text[at] - u'0'), kLimit);
  }
  value = negative ? -value : std::min(value, kLimit - 1);
  return static_cast<std::int32_t>(value);
}

SetRequestOutcome BuildSetRequest(const SetTexts& texts) {
  for (const RequiredText& required : kRequired) {
    if ((texts.*required.text).empty()) {
      return Refuse(required.messageId);
    }
  }
  DeviceRecord record;
  for (const AddressInput& address : kAddresses) {
    const auto stored = ReadAddressText(Narrow(texts.*address.text));
    if (!stored) {
      return Refuse(address.invalidMessageId);
    }
    std::copy(stored->begin(), stored->end(), record.Field(address.field).begin());
  }
  const auto mac = ReadMacText(Narrow(texts.mac));
  if (!mac) {
    return Refuse(kMacInvalid);
  }
  std::copy(mac->begin(), mac->end(), record.Field(kMacField).begin());

  // A negative id wraps in the cast; for example, -1 becomes 0xFFFFFFFF.
  const auto deviceId = static_cast<std::uint32_t>(ReadDeviceIdText(texts.deviceId));
  std::span<std::uint8_t> id = record.Field(kDeviceIdField);
  for (std::size_t i = 0; i < id.size(); ++i) {
    // Byte i takes bits 8i to 8i+7, so the least significant byte comes first; for example,
    // 0x01020304 gives 04 03 02 01.
    id[i] = static_cast<std::uint8_t>(deviceId >> (8 * i));
  }
  WritePassword(texts.password, record.Field(kPasswordField));
  // The same device id also goes into the frame header through WriteFrame.
  return SetRequestOutcome{
      WriteFrame(deviceId, kSet, kRequestRecordOffset, kRequestCount, record.bytes), 0, {}};
}

}  // namespace varnex::discovery
