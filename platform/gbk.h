#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/code_page.h"

namespace platform {

// Thrown when the system has no converter for code page 936.
using GbkUnavailable = CodePageUnavailable;

// Converts UTF-16 text to code page 936 (GBK) without a terminator. A character that has no
// code in the page becomes a single '?', as the Windows conversion does; a lone surrogate too.
// Throws GbkUnavailable when the system cannot convert to code page 936 at all.
std::vector<std::uint8_t> ToGbk(std::u16string_view text);

// Converts code page 936 bytes back to UTF-16; undecodable bytes become U+FFFD.
std::u16string FromGbk(const std::vector<std::uint8_t>& bytes);

// The iconv name of code page 936 ("CP936"); tests name a code set that does not exist to see
// how the programs behave on a system without the converter. Not thread-safe: set it before
// converting.
void SetGbkCodeSetName(const char* name);

}  // namespace platform
