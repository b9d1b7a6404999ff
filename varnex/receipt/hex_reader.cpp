/*
 * Reads hexadecimal bytes from text. Each byte is two adjacent hex digits, and blanks may sit
 * between bytes. Reading stops at the first fault: a character that is neither a digit nor a
 * blank, or a digit without its pair. The fault carries its 1-based position, counted in UTF-16
 * units, and the character named for a message.
 */
#include "varnex/receipt/hex_reader.h"

#include <cstdio>

#include "protocol/hex_digit.h"

namespace varnex::receipt {

namespace {

bool IsBlank(char16_t c) {
  // Blanks are the line breaks free_text knows, plus space and tab.
  return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\u2028' || c == u'\u2029';
}

bool IsHighSurrogate(char16_t c) {
  return c >= 0xD800 && c <= 0xDBFF;
}

bool IsLowSurrogate(char16_t c) {
  return c >= 0xDC00 && c <= 0xDFFF;
}

// Standard UTF-8 encoding: 1, 2, 3 or 4 bytes, chosen by the code point's range.
void AppendUtf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// The code point at `i` (a surrogate pair as one; a lone surrogate as itself) and its length.
std::pair<char32_t, std::size_t> CodePointAt(std::u16string_view text, std::size_t i) {
  if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
    // For example, the pair D800 DC00 gives 0x10000, with length 2.
    return {0x10000 + ((char32_t{text[i]} - 0xD800) << 10) + (char32_t{text[i + 1]} - 0xDC00), 2};
  }
  return {text[i], 1};
}

// How a character is named in a message: quoted when it can be seen, else by its code.
std::string Shown(char32_t c) {
  // C0 and C1 controls and lone surrogates are named by code; a NUL shows as U+0000. Tab, CR and
  // LF are blanks, so they never reach here.
  const bool invisible = c < 0x20 || (c >= 0x7F && c < 0xA0) || (c >= 0xD800 && c <= 0xDFFF);
  if (invisible) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
    return code;
  }
  std::string shown = "\"";
  AppendUtf8(c, shown);
  shown += "\"";
  return shown;
}

}  // namespace

std::variant<Bytes, HexFault> ReadHexBytes(std::u16string_view text) {
  Bytes bytes;
  // At most one byte comes from every two characters.
  bytes.reserve(text.size() / 2);
  std::size_t position = 0;  // characters before `i`
  std::size_t i = 0;
  const auto fault = [&](HexFault::Kind kind, std::size_t at, std::size_t characters) {
    // `characters` counts the characters before the fault; adding 1 makes the position 1-based.
    return HexFault{kind, characters + 1, Shown(CodePointAt(text, at).first)};
  };
  while (i < text.size()) {
    const auto high = protocol::HexDigitValue(text[i]);
    if (!high) {
      if (!IsBlank(text[i])) {
        return fault(HexFault::Kind::NotHex, i, position);
      }
      ++i;
      ++position;
      continue;
    }
    // A digit at the end or before a blank has no pair: in "A 1" the fault is LoneDigit at
    // position 1.
    if (i + 1 >= text.size() || IsBlank(text[i + 1])) {
      return fault(HexFault::Kind::LoneDigit, i, position);
    }
    const auto low = protocol::HexDigitValue(text[i + 1]);
    if (!low) {
      // In "4G" the fault is NotHex at position 2, naming "G".
      return fault(HexFault::Kind::NotHex, i + 1, position + 1);
    }
    // "41" gives the byte 0x41.
    bytes.push_back(static_cast<std::uint8_t>(*high << 4 | *low));
    i += 2;
    // Pairs may follow each other without a blank: "4142" gives 0x41 0x42.
    position += 2;
  }
  return bytes;
}

}  // namespace varnex::receipt
