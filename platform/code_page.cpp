/*
 * Converts between UTF-16 text and a named code set using iconv, one character at a time, so an
 * unmappable character costs exactly one replacement. ASCII passes straight through. Every other
 * unit or surrogate pair goes through a Converter, which resets the iconv state before each call
 * and throws CodePageUnavailable when iconv_open fails. Decoding tries two bytes before one, so a
 * double-byte character is read as a whole.
 */
#include "platform/code_page.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

namespace platform {
namespace {

// One iconv descriptor for the duration of a conversion.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) {
      throw CodePageUnavailable(std::string("iconv cannot convert ") + from + " to " + to);
    }
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  ~Converter() { iconv_close(cd_); }

  // Converts one complete input unit; returns false when the unit has no mapping.
  bool Convert(const char* in, std::size_t inLength, std::string& out) {
    // One code point's output must fit in 16 bytes. If it does not, iconv fails and the character
    // is treated as unmappable.
    char buffer[16];
    char* inPtr = const_cast<char*>(in);
    char* outPtr = buffer;
    std::size_t outLeft = sizeof buffer;
    // Resetting the shift state keeps one character's conversion from carrying over into the next.
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd_, &inPtr, &inLength, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) {
      return false;
    }
    out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
    return true;
  }

 private:
  iconv_t cd_;
};

bool IsHighSurrogate(char16_t c) {
  return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char16_t c) {
  return c >= 0xDC00 && c <= 0xDFFF;
}

}  // namespace

std::vector<std::uint8_t> ToCodeSet(std::u16string_view text, const char* codeSet) {
  std::vector<std::uint8_t> result;
  // The reserve is only an estimate of the size; the vector grows when more is needed.
  result.reserve(text.size() * 2);
  Converter converter(codeSet, "UTF-16LE");
  std::string piece;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c < 0x80) {
      result.push_back(static_cast<std::uint8_t>(c));
      continue;
    }
    // A code point is one unit or a surrogate pair; convert it as a whole so that a character
    // without a code becomes exactly one '?'.
    std::size_t units = 1;
    // A lone surrogate, or a high surrogate at the end, is converted as a single unit; iconv
    // rejects it, which yields '?'.
    if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      units = 2;
    }
    char in[4];
    for (std::size_t u = 0; u < units; ++u) {
      // Units are laid out low byte first to match the UTF-16LE source: U+00E9 becomes the bytes
      // E9 00.
      in[2 * u] = static_cast<char>(text[i + u] & 0xFF);
      in[2 * u + 1] = static_cast<char>(text[i + u] >> 8);
    }
    piece.clear();
    if (converter.Convert(in, units * 2, piece)) {
      result.insert(result.end(), piece.begin(), piece.end());
    } else {
      result.push_back('?');
    }
    // Together with the loop's own increment, this skips the low half of a surrogate pair.
    i += units - 1;
  }
  return result;
}

std::u16string FromCodeSet(const std::vector<std::uint8_t>& bytes, const char* codeSet) {
  std::u16string result;
  Converter converter("UTF-16LE", codeSet);
  std::string piece;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Bytes below 0x80 are copied as the same code without going through iconv.
    if (bytes[i] < 0x80) {
      result.push_back(bytes[i]);
      continue;
    }
    piece.clear();
    bool converted = false;
    // A byte of 0x80 or more is tried together with the byte after it first, so a double-byte
    // character is read as one. The byte is tried alone only when the pair fails.
    if (i + 1 < bytes.size()) {
      const char in[2] = {static_cast<char>(bytes[i]), static_cast<char>(bytes[i + 1])};
      converted = converter.Convert(in, 2, piece);
      if (converted) {
        ++i;
      }
    }
    if (!converted) {
      const char in[1] = {static_cast<char>(bytes[i])};
      converted = converter.Convert(in, 1, piece);
    }
    if (!converted) {
      // A byte that converts neither with its follower nor alone becomes U+FFFD, and the follower
      // is then read as a character of its own.
      result.push_back(u'\uFFFD');
      continue;
    }
    // The iconv output is UTF-16LE, so byte pairs are joined low byte first. A surrogate pair's
    // four bytes yield two units.
    for (std::size_t k = 0; k + 1 < piece.size(); k += 2) {
      result.push_back(static_cast<char16_t>(static_cast<std::uint8_t>(piece[k]) |
                                             (static_cast<std::uint8_t>(piece[k + 1]) << 8)));
    }
  }
  return result;
}

}  // namespace platform
