/*
 * Text helpers for JSON output and messages: UTF-8 checking and escaping, hex dumps of bytes,
 * indented writing of documents, and line and column positions for byte offsets. Utf8Safe and
 * IsValidUtf8 both rely on SequenceLength.
 */
#include "cli/json_text.h"

#include <cstdio>
#include <ostream>

namespace cli {
namespace {

// The length of the valid UTF-8 sequence at `at`, or 0 when the bytes there are not one
// (overlong forms, surrogates and code points past U+10FFFF are not valid).
std::size_t SequenceLength(std::string_view text, std::size_t at) {
  const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) {
    return 1;
  }
  std::size_t length = 0;
  unsigned low = 0x80;
  unsigned high = 0xBF;
  // C0 and C1 cannot lead a sequence, because they would only give overlong two-byte forms.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // Narrowing the second byte's range excludes bad forms. E0 needs A0–BF, which shuts out
    // overlong forms. ED needs 80–9F, so ED A0 80 (a surrogate) is rejected. F0 needs 90 or above,
    // and F4 allows at most 8F, which caps the code point at U+10FFFF.
    low = lead == 0xE0 ? 0xA0 : 0x80;
    high = lead == 0xED ? 0x9F : 0xBF;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    low = lead == 0xF0 ? 0x90 : 0x80;
    high = lead == 0xF4 ? 0x8F : 0xBF;
  } else {
    return 0;
  }
  // A sequence cut short by the end of the text is not valid.
  if (at + length > text.size()) {
    return 0;
  }
  for (std::size_t i = 1; i < length; ++i) {
    const unsigned next = byte(at + i);
    if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) {
      return 0;
    }
  }
  return length;
}

}  // namespace

std::string Utf8Safe(std::string_view text) {
  std::string safe;
  safe.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = SequenceLength(text, at);
    // Only the bad byte is escaped and the scan moves on by one byte, so the next byte is tested
    // again as a possible lead. For example, C3 28 becomes "\xC3(".
    if (length == 0) {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(text[at]));
      safe += escaped;
      ++at;
    } else {
      safe.append(text.substr(at, length));
      at += length;
    }
  }
  return safe;
}

bool IsValidUtf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = SequenceLength(text, at);
    if (length == 0) {
      return false;
    }
    at += length;
  }
  return true;
}

std::string HexText(const protocol::Bytes& bytes) {
  std::string text;
  text.reserve(bytes.size() * 3);
  char byte[4];
  for (std::uint8_t value : bytes) {
    std::snprintf(byte, sizeof byte, "%02X ", value);
    text += byte;
  }
  if (!text.empty()) {
    // Drops the blank after the last byte. An empty input gives "".
    text.pop_back();
  }
  return text;
}

void WriteJson(std::ostream& out, const Json& document) {
  out << document.dump(2) << "\n";
}

std::string PositionText(std::string_view text, std::size_t offset) {
  std::size_t line = 1;
  std::size_t column = 1;
  // Counting stops at the offset or at the end of the text, whichever comes first. UTF-8
  // continuation bytes do not advance the column.
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte == '\n') {
      ++line;
      column = 1;
    } else if ((byte & 0xC0) != 0x80) {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace cli
