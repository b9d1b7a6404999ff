#include "varnex/receipt/usb_ids.h"

#include <optional>

#include "protocol/hex_digit.h"

namespace varnex::receipt {
namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Reads one number at `pos`: white space, an optional 0x prefix, then hex digits. The prefix
// counts only when a digit follows it, so "0x" alone reads as the number 0 followed by "x". Returns
// nothing and leaves `pos` where it was when no digit is there. Keeps the low 32 bits of the value.
std::optional<std::uint32_t> ReadHexNumber(std::string_view text, std::size_t& pos) {
  std::size_t i = pos;
  while (i < text.size() && IsSpace(text[i])) {
    ++i;
  }
  if (i + 2 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
      protocol::HexDigitValue(text[i + 2])) {
    i += 2;
  }
  if (i >= text.size() || !protocol::HexDigitValue(text[i])) {
    return std::nullopt;
  }
  std::uint32_t value = 0;
  while (i < text.size()) {
    const auto digit = protocol::HexDigitValue(text[i]);
    if (!digit) {
      break;
    }
    value = (value << 4) | *digit;
    ++i;
  }
  pos = i;
  return value;
}

Outcome BuildIdCommand(std::uint8_t selector, std::string_view text) {
  const auto value = UsbIdValueBytes(text);
  if (!value) {
    return Outcome::RefuseWithText(kBadUsbIdText);
  }
  const auto [low, high] = *value;
  return Outcome::Send(Bytes{0x1F, 0x1B, 0x16, selector, low, high});
}

bool OnlySpaceFrom(std::string_view text, std::size_t pos) {
  for (; pos < text.size(); ++pos) {
    if (!IsSpace(text[pos])) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::optional<std::array<std::uint8_t, 2>> UsbIdValueBytes(std::string_view text) {
  std::size_t pos = 0;
  const auto first = ReadHexNumber(text, pos);
  if (!first) {
    return std::nullopt;
  }
  // The second number must start after white space.
  std::optional<std::uint32_t> second;
  if (pos < text.size() && IsSpace(text[pos])) {
    second = ReadHexNumber(text, pos);
  }
  if (!OnlySpaceFrom(text, pos)) {
    return std::nullopt;
  }
  if (!second) {
    return std::array<std::uint8_t, 2>{static_cast<std::uint8_t>(*first & 0xFF),
                                       static_cast<std::uint8_t>((*first >> 8) & 0xFF)};
  }
  return std::array<std::uint8_t, 2>{static_cast<std::uint8_t>(*first & 0xFF),
                                     static_cast<std::uint8_t>(*second & 0xFF)};
}

Outcome BuildUsbProductId(std::string_view text) {
  return BuildIdCommand(0x01, text);
}

Outcome BuildUsbVendorId(std::string_view text) {
  return BuildIdCommand(0x02, text);
}

}  // namespace varnex::receipt
