#pragma once

#include <string_view>

#include "protocol/label/unit_conversion.h"
#include "protocol/outcome.h"

namespace protocol::label {

// Shown when the width or the height text is empty (the same text in both UI languages).
inline constexpr std::string_view kEmptySizeMessage = "Enter as empty!!";

// Shown when a size text is not a positive number in the unit shown (string-table texts).
inline constexpr int kBadMillimetreSizeText = 306;
inline constexpr int kBadInchSizeText = 307;

// The paper-size button: "SIZE <width> mm,<height> mm \r\n" (a blank before \r\n, none after
// the comma), both in whole millimetres read from the texts in `unit` (SizeInMillimetres).
// Refused with kEmptySizeMessage when the height text, or else the width text, is empty; then
// with the unit's text when either is not a plain positive decimal number ("100", "3.94") or
// comes to less than 1 mm or to a value the int range cannot hold: the printer would otherwise
// get "SIZE 0 mm" or a nonsense size.
Outcome BuildPaperSize(std::u16string_view widthText, std::u16string_view heightText, Unit unit);

}  // namespace protocol::label
