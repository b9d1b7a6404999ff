#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "varnex/receipt/outcome.h"

namespace varnex::receipt {

// The id edits of the page: their texts when the page opens and how many characters they take.
inline constexpr std::string_view kDefaultUsbProductIdText = "5011";
inline constexpr std::string_view kDefaultUsbVendorIdText = "0416";
inline constexpr std::size_t kUsbIdTextLimit = 4;

// Shown when an id text is not one or two hexadecimal numbers (string-table text).
inline constexpr int kBadUsbIdText = 303;

// The two value bytes L, H of an id text, read as one or two hexadecimal numbers: each may be
// preceded by white space and a "0x" (or "0X") prefix, the second must be separated from the
// first by white space, and only white space may follow the last. One number N gives
// L = N & FF, H = (N >> 8) & FF ("5011" -> 11 50); two numbers A B give L = A & FF, H = B & FF
// ("50 11" -> 50 11). Only a number's low bits matter, so a long number cannot overflow anything.
// Nothing for any other text (empty, not hexadecimal, a third number, trailing characters):
// sending 00 00 would give the printer the USB id 0000, which no USB table matches.
std::optional<std::array<std::uint8_t, 2>> UsbIdValueBytes(std::string_view text);

// USB product id: 1F 1B 16 01 L H, or a refusal with kBadUsbIdText.
Outcome BuildUsbProductId(std::string_view text);
// USB vendor id: 1F 1B 16 02 L H, or a refusal with kBadUsbIdText.
Outcome BuildUsbVendorId(std::string_view text);

}  // namespace varnex::receipt
