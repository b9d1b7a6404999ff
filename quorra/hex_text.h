#pragma once

#include <cstddef>
#include <string_view>

#include "platform/ansi_code_page.h"

#include "quorra/outcome.h"

namespace quorra {

// The hex edit 1014 takes at most this many characters of the ANSI code page (bytes: a
// character of code page 936 beyond ASCII counts two), and its bytes go out with a one-byte
// count, so at most 255 of them.
inline constexpr std::size_t kMaxHexTextChars = 1024;
inline constexpr std::size_t kMaxHexBytes = 255;

// Reads the text of the hex edit as bytes: leading and trailing white space removed, then
// groups of exactly two hexadecimal digits separated by single blanks. An empty text, any other
// character, a group of another length (two blanks in a row make an empty one) send nothing and
// show nothing. A text over 1024 characters of the ANSI code page `codePage` (counted in its
// bytes), or one that reads as more than 255 bytes, is refused with a message. Throws
// platform::CodePageUnavailable when the system cannot convert to that page.
Outcome ParseHexText(std::u16string_view text, platform::AnsiCodePage codePage);

}  // namespace quorra
