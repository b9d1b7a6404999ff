#include "protocol/label/paper_size.h"

#include <climits>
#include <optional>
#include <string>

#include "protocol/label/ascii_command.h"
#include "protocol/label/text_numbers.h"

namespace protocol::label {

namespace {

bool IsSpace(char16_t c) {
  return c == u' ' || c == u'\t';
}

bool IsDigit(char16_t c) {
  return c >= u'0' && c <= u'9';
}

// Digits with at most one decimal point and at least one digit, blanks around them allowed:
// "100", "3.94", ".5", " 40 ". No sign, exponent or other characters.
bool IsPlainDecimal(std::u16string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsSpace(text[i])) {
    ++i;
  }
  bool digit = false;
  bool point = false;
  for (; i < text.size() && !IsSpace(text[i]); ++i) {
    if (IsDigit(text[i])) {
      digit = true;
    } else if (text[i] == u'.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  while (i < text.size() && IsSpace(text[i])) {
    ++i;
  }
  return digit && i == text.size();
}

// The size in whole millimetres, when the text is a plain decimal number that gives at least
// 1 mm and does not run into the int limit (a saturated value is not the size the user typed).
std::optional<int> PositiveSize(std::u16string_view text, Unit unit) {
  if (!IsPlainDecimal(text)) {
    return std::nullopt;
  }
  // The inch rule first counts hundredths of an inch in an int; beyond that range it saturates.
  if (unit == Unit::Inches && (ParseDecimalNumber(text) + 0.005) * 100.0 >= INT_MAX) {
    return std::nullopt;
  }
  const int millimetres = SizeInMillimetres(text, unit);
  if (millimetres <= 0 || millimetres == INT_MAX) {
    return std::nullopt;
  }
  return millimetres;
}

}  // namespace

Outcome BuildPaperSize(std::u16string_view widthText, std::u16string_view heightText, Unit unit) {
  if (heightText.empty() || widthText.empty()) {
    return Outcome::Refuse(kEmptySizeMessage);
  }
  const auto width = PositiveSize(widthText, unit);
  const auto height = PositiveSize(heightText, unit);
  if (!width || !height) {
    return Outcome::RefuseWithText(unit == Unit::Millimetres ? kBadMillimetreSizeText
                                                             : kBadInchSizeText);
  }
  return Outcome::Send(AsciiCommand("SIZE " + std::to_string(*width) + " mm," +
                                    std::to_string(*height) + " mm \r\n"));
}

}  // namespace protocol::label
