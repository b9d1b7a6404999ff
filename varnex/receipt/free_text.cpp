/*
 * Builds the print box's bytes. Text mode rewrites every line break as CR LF and encodes the text
 * as GBK. Hex mode parses with ReadHexBytes and turns a parse fault or an empty result into a
 * refusal outcome.
 */
#include "varnex/receipt/free_text.h"

#include <string>

#include "platform/gbk.h"
#include "varnex/receipt/hex_reader.h"

namespace varnex::receipt {
namespace {

bool IsLineBreak(char16_t c) {
  return c == u'\n' || c == u'\r' || c == u'\u2028' || c == u'\u2029';
}

// The text with every line break written as CR LF.
std::u16string WithCrLfLineBreaks(std::u16string_view text) {
  std::u16string result;
  // The reserve leaves an eighth extra room for breaks that grow from one unit to two.
  result.reserve(text.size() + text.size() / 8);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (!IsLineBreak(c)) {
      result.push_back(c);
      continue;
    }
    result += u"\r\n";
    // "a\r\nb" yields one CR LF. "a\n\rb" yields two, because only a CR looks ahead.
    if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
      ++i;  // CR LF is one line break
    }
  }
  return result;
}

}  // namespace

Bytes BuildTextModeBytes(std::u16string_view text) {
  return platform::ToGbk(WithCrLfLineBreaks(text));
}

Outcome BuildPrintBox(std::u16string_view text, bool hexMode) {
  if (text.empty()) {
    return Outcome::Refuse(kEmptyPrintBoxMessage);
  }
  if (!hexMode) {
    return Outcome::Send(BuildTextModeBytes(text));
  }
  auto read = ReadHexBytes(text);
  if (const auto* fault = std::get_if<HexFault>(&read)) {
    return Outcome::RefuseWithText(
        fault->kind == HexFault::Kind::NotHex ? kHexNotHexText : kHexLoneDigitText,
        {fault->shown, std::to_string(fault->position)});
  }
  auto& bytes = std::get<Bytes>(read);
  // Text of blanks only parses to no bytes; it is refused so that no empty send is made.
  if (bytes.empty()) {
    return Outcome::RefuseWithText(kHexNoByteText);
  }
  return Outcome::Send(std::move(bytes));
}

}  // namespace varnex::receipt
