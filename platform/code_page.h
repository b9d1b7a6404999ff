#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Thrown when the system has no converter for a code page (glibc's gconv modules missing): no
// text can be converted, and the caller tells the user instead of sending anything.
class CodePageUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Converts UTF-16 text to the iconv code set `codeSet` without a terminator. A character that
// has no code in the set becomes a single '?', as the Windows conversion does; a lone surrogate
// too. Throws CodePageUnavailable when the system cannot convert to that code set at all.
std::vector<std::uint8_t> ToCodeSet(std::u16string_view text, const char* codeSet);

// Converts bytes of the code set back to UTF-16 (single bytes and pairs); undecodable bytes
// become U+FFFD.
std::u16string FromCodeSet(const std::vector<std::uint8_t>& bytes, const char* codeSet);

}  // namespace platform
