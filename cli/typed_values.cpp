/*
 * Checks and encodes the typed values of the Bluetooth and wired network settings, returning
 * either command bytes or the window's refusal text. BluetoothText converts UTF-8 to GBK through
 * UTF-16 and prefixes the length. WiredAddress and WiredMac split the text into fields, parse each
 * field into a byte and pass the array to the protocol's command builder.
 */
#include "cli/typed_values.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "platform/gbk.h"
#include "protocol/hex_digit.h"
#include "protocol/utf8_text.h"

namespace cli {
namespace {

namespace bt = protocol::bluetooth;
namespace wired = protocol::wired;

// A Bluetooth name or PIN holds at most this many GBK bytes.
constexpr std::size_t kMaxBluetoothTextBytes = 20;

// The messages the Bluetooth/Ethernet page shows for a refused text or address.
struct TextMessages {
  bt::Command command;
  const char* empty;
  const char* tooLong;
};
constexpr std::array<TextMessages, 2> kTextMessages{{
    {bt::Command::Name, "No Bluetooth name entered!", "The Bluetooth name is too long!"},
    {bt::Command::Pin, "No Bluetooth password entered!", "The Bluetooth password is too long!"},
}};

struct AddressMessages {
  wired::Address which;
  const char* empty;
  const char* incomplete;
  const char* incorrect;  // nullptr: every complete address passes
};
constexpr std::array<AddressMessages, 3> kAddressMessages{{
    {wired::Address::Ip, "The IP address to be modified is empty!",
     "The IP address entered is incomplete!", "The IP address entered is incorrect!"},
    {wired::Address::Gateway, "The gateway address to be modified is empty!",
     "The gateway address entered is incomplete!", "The gateway address entered is incorrect!"},
    {wired::Address::SubnetMask, "The subnet mask to be modified is empty!",
     "The subnet mask entered is incomplete!", nullptr},
}};

Built Refused(const char* message) {
  return Built{{}, message};
}

std::vector<std::string> Split(const std::string& text, std::string_view separators) {
  // Starts with one empty part, so each separator adds one: "1..2" gives "1", "", "2", and an
  // empty text gives one empty part.
  std::vector<std::string> parts(1);
  for (char c : text) {
    if (separators.find(c) != std::string_view::npos) {
      parts.emplace_back();
    } else {
      parts.back().push_back(c);
    }
  }
  return parts;
}

// A field of 0 to 255 written with one to three decimal digits.
std::optional<std::uint8_t> Octet(const std::string& field) {
  // The length is capped at three before the loop, so the value stays at most 999 and cannot
  // overflow. Leading zeros pass: "007" gives 7.
  if (field.empty() || field.size() > 3) {
    return std::nullopt;
  }
  int value = 0;
  for (char c : field) {
    if (c < '0' || c > '9') {
      return std::nullopt;
    }
    value = value * 10 + (c - '0');
  }
  if (value > 255) {
    return std::nullopt;
  }
  return static_cast<std::uint8_t>(value);
}

}  // namespace

Built BluetoothText(bt::Command command, const std::string& text) {
  // Any command other than Name takes the password messages.
  const TextMessages& messages = command == bt::Command::Name ? kTextMessages[0] : kTextMessages[1];
  protocol::Bytes gbk;
  try {
    gbk = platform::ToGbk(protocol::Utf8ToUtf16(text));
  } catch (const platform::CodePageUnavailable& error) {
    return Built{{}, error.what()};
  }
  // Both checks count GBK bytes after conversion, not characters, so a two-byte GBK character uses
  // two of the 20.
  if (gbk.empty()) {
    return Refused(messages.empty);
  }
  if (gbk.size() > kMaxBluetoothTextBytes) {
    return Refused(messages.tooLong);
  }
  // The length fits in a byte because gbk.size() is at most 20 here.
  protocol::Bytes bytes =
      bt::HeadWith(command, bt::kFirstPosition, static_cast<std::uint8_t>(gbk.size()));
  bytes.insert(bytes.end(), gbk.begin(), gbk.end());
  return Built{bytes, {}};
}

Built WiredAddress(wired::Address which, const std::string& text) {
  const AddressMessages& messages =
      *std::find_if(kAddressMessages.begin(), kAddressMessages.end(),
                    [which](const AddressMessages& row) { return row.which == which; });
  if (text.empty()) {
    return Refused(messages.empty);
  }
  const std::vector<std::string> fields = Split(text, ".");
  std::array<std::uint8_t, 4> address{};
  if (fields.size() != address.size()) {
    return Refused(messages.incomplete);
  }
  for (std::size_t i = 0; i < address.size(); ++i) {
    const auto octet = Octet(fields[i]);
    if (!octet) {
      return Refused(messages.incomplete);
    }
    address[i] = *octet;
  }
  constexpr std::array<std::uint8_t, 4> kAllOnes{255, 255, 255, 255};
  if (messages.incorrect != nullptr && address == kAllOnes) {
    return Refused(messages.incorrect);
  }
  return Built{wired::AddressCommand(which, address), {}};
}

Built WiredMac(const std::string& text) {
  const std::vector<std::string> groups = Split(text, ":-.");
  std::array<std::uint8_t, 6> mac{};
  if (groups.size() != mac.size()) {
    return Refused("MAC input error");
  }
  for (std::size_t i = 0; i < mac.size(); ++i) {
    const std::string& group = groups[i];
    // Each group must be exactly two hex digits, so a one-digit group such as "0" fails.
    // Separators may be mixed, e.g. "00-1A:2B.3C:4D:5E".
    const auto high = group.size() == 2 ? protocol::HexDigitValue(group[0]) : std::nullopt;
    const auto low = group.size() == 2 ? protocol::HexDigitValue(group[1]) : std::nullopt;
    if (!high || !low) {
      return Refused("MAC input error");
    }
    // The group "1A" gives high 1 and low 10, so the byte is 0x1A.
    mac[i] = static_cast<std::uint8_t>((*high << 4) | *low);
  }
  return Built{wired::MacCommand(mac), {}};
}

}  // namespace cli
