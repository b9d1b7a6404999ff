#pragma once

#include <cstddef>
#include <string_view>

#include "quorra/outcome.h"

namespace quorra {

// The hex edit 1014 takes at most this many characters, and its bytes go out with a one-byte
// count, so at most 255 of them.
inline constexpr std::size_t kMaxHexTextChars = 1024;
inline constexpr std::size_t kMaxHexBytes = 255;

// Reads the text of the hex edit as bytes: leading and trailing white space removed, then
// groups of exactly two hexadecimal digits separated by single blanks. An empty text, any other
// character, a group of another length (two blanks in a row make an empty one) send nothing and
// show nothing. A text over 1024 characters, or one that reads as more than 255 bytes, is
// refused with a message.
Outcome ParseHexText(std::u16string_view text);

}  // namespace quorra
