#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/ui_language.h"

namespace platform {

// The system's "ANSI" code page, in which 8-bit programs keep their texts: code page 936 (GBK)
// on a Simplified Chinese system, Windows-1252 otherwise. The locale's language stands for the
// system's, as it does for the choice of the user-interface language.
enum class AnsiCodePage { Windows1252, Cp936 };

AnsiCodePage AnsiCodePageFor(UiLanguage language);

// The text as bytes of that code page, without a terminator; a character with no code becomes
// '?'. Throws CodePageUnavailable when the system has no converter for the page.
std::vector<std::uint8_t> ToAnsi(std::u16string_view text, AnsiCodePage page);

}  // namespace platform
