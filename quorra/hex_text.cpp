#include "quorra/hex_text.h"

#include "protocol/hex_digit.h"

namespace quorra {
namespace {

bool IsWhiteSpace(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f';
}

std::u16string_view Trimmed(std::u16string_view text) {
  while (!text.empty() && IsWhiteSpace(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && IsWhiteSpace(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

}  // namespace

Outcome ParseHexText(std::u16string_view text, platform::AnsiCodePage codePage) {
  if (text.empty()) {
    return Outcome::Nothing();
  }
  // The edit's limit counts what the text takes in the code page, not UTF-16 units; no character
  // takes more than two bytes there, so a short text needs no conversion.
  if (text.size() > kMaxHexTextChars / 2 &&
      platform::ToAnsi(text, codePage).size() > kMaxHexTextChars) {
    return Outcome::Refuse({kWarningCaption, "The input character is too long!"});
  }
  text = Trimmed(text);
  for (char16_t c : text) {
    if (c != u' ' && !protocol::HexDigitValue(c)) {
      return Outcome::Nothing();
    }
  }
  Bytes bytes;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t blank = std::min(text.find(u' ', start), text.size());
    if (blank - start != 2) {
      return Outcome::Nothing();
    }
    bytes.push_back(static_cast<std::uint8_t>(*protocol::HexDigitValue(text[start]) << 4 |
                                              *protocol::HexDigitValue(text[start + 1])));
    start = blank + 1;
  }
  if (bytes.size() > kMaxHexBytes) {
    return Outcome::Refuse(
        {kWarningCaption, "The hex data is longer than 255 bytes, nothing was sent!"});
  }
  return Outcome::Send({std::move(bytes)});
}

}  // namespace quorra
