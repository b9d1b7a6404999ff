#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

#include "varnex/receipt/outcome.h"

namespace varnex::receipt {

// Why a hexadecimal text was not read: the first character that is neither a hexadecimal digit
// nor a blank, or a digit that does not pair with the next character into a byte.
struct HexFault {
  enum class Kind { NotHex, LoneDigit };
  Kind kind = Kind::NotHex;
  std::size_t position = 0;  // 1-based, counting characters (a surrogate pair is one)
  std::string shown;         // the character quoted in UTF-8, or U+XXXX for a control character

  friend bool operator==(const HexFault&, const HexFault&) = default;
};

// Reads the print box's text as hexadecimal bytes, two adjacent digits a byte (0-9, A-F, a-f).
// Blanks (spaces, tabs and line breaks) between bytes are skipped. Any other character, or a
// digit whose byte has no second digit ("1B 4", "1 B"), makes the whole text a fault: sending
// the bytes before it would let a stray command byte swallow what follows. So "1B 40 0A",
// "1b40 0a" and "1B 40<line break>0A" give 1B 40 0A; "1B 4G 0A" is a fault at position 5.
std::variant<Bytes, HexFault> ReadHexBytes(std::u16string_view text);

}  // namespace varnex::receipt
