#pragma once

#include <string>

namespace platform {

// The text with its ASCII letters in upper case (port names, hexadecimal USB ids); other bytes
// stay as they are, whatever the locale.
inline std::string AsciiUpper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - 'a' + 'A');
    }
  }
  return text;
}

}  // namespace platform
