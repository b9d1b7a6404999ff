#pragma once

#include <string_view>

namespace platform {

// Takes the first line off `text` and returns it without its line end ("\n" or "\r\n"); `text`
// keeps what follows. For reading the built-in tables line by line.
inline std::string_view TakeLine(std::string_view& text) {
  const auto end = text.find('\n');
  std::string_view line = text.substr(0, end);
  text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
  if (!line.empty() && line.back() == '\r') {
    line.remove_suffix(1);
  }
  return line;
}

}  // namespace platform
