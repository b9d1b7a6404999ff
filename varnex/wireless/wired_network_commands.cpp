/*
 * Builds the printer's wired network commands. The address command checks a control's fields and
 * maps the page's address kind to the printer's address selector. The MAC command accepts only six
 * exact two-digit hex parts. Both return an Outcome that either refuses with a message or holds
 * one command to send.
 */
#include "varnex/wireless/wired_network_commands.h"

#include "protocol/hex_digit.h"
#include "protocol/wired_network_commands.h"
#include "varnex/wireless/address_check.h"

namespace varnex::wireless {
namespace {

using protocol::wired::Address;

// Which of the printer's addresses a page control sets.
Address WiredAddressOf(AddressKind kind) {
  switch (kind) {
    case AddressKind::IpAddress:
      return Address::Ip;
    case AddressKind::SubnetMask:
      return Address::SubnetMask;
    case AddressKind::Gateway:
      return Address::Gateway;
  }
  // Reached only for a value outside the three AddressKind enumerators.
  return Address::Ip;  // not reached: every kind has a row above
}

}  // namespace

Outcome WiredAddressCommand(AddressKind kind, const platform::Ipv4Fields& fields) {
  // A failing check refuses with the same kind, so the page empties that address control.
  if (auto problem = CheckWiredAddress(kind, fields)) {
    return Outcome::Refuse(*problem, kind);
  }
  return Outcome::Send({protocol::wired::AddressCommand(WiredAddressOf(kind), fields.Bytes())});
}

std::optional<std::uint8_t> ParseMacPart(std::u16string_view part) {
  // Only exactly two characters are accepted, so "5" and "005" both have no value.
  if (part.size() != 2) {
    return std::nullopt;
  }
  const auto high = protocol::HexDigitValue(part[0]);
  const auto low = protocol::HexDigitValue(part[1]);
  if (!high || !low) {
    return std::nullopt;
  }
  // For example, "3f" gives high 3 and low 15, so (3 << 4) | 15 = 0x3F.
  return static_cast<std::uint8_t>((*high << 4) | *low);
}

Outcome MacAddressCommand(const std::array<std::u16string_view, 6>& parts) {
  std::array<std::uint8_t, 6> mac{};
  // The first edit that fails stops the loop, so no partly filled MAC address is ever sent.
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const auto value = ParseMacPart(parts[i]);
    if (!value) {
      return Outcome::Refuse(Message::FromTable(kMacInputError));
    }
    mac[i] = *value;
  }
  return Outcome::Send({protocol::wired::MacCommand(mac)});
}

}  // namespace varnex::wireless
