#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace cli {

// One line of a text input (profile, hosts file) with its comment removed: '#' starts a comment
// anywhere outside double quotes.
struct TextLine {
  std::size_t number = 0;
  std::string text;  // trimmed, without the comment
};

// Calls `take` for every line that holds more than blanks and a comment, until it gives an
// error, which comes back as "line N: why". A NUL byte and a double quote left open are errors.
std::string ForEachTextLine(std::string_view text,
                            const std::function<std::string(const TextLine&)>& take);

// The text without blanks (space, tab, carriage return) at either end.
std::string Trimmed(std::string_view text);

}  // namespace cli
