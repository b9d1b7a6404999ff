/*
 * Splits text into numbered lines and strips comments and blanks from each. Every remaining line
 * goes to the callback, and the loop stops at the first error that it or the callback reports.
 */
#include "cli/text_lines.h"

namespace cli {

std::string Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) {
    return {};
  }
  // A non-blank character exists here, so the length is last minus first plus one: "  ab " gives
  // "ab".
  return std::string(text.substr(first, text.find_last_not_of(" \t\r") - first + 1));
}

std::string ForEachTextLine(std::string_view text,
                            const std::function<std::string(const TextLine&)>& take) {
  std::size_t number = 0;
  while (!text.empty()) {
    // Numbers count every physical line, including blank and comment-only ones, so errors point at
    // the right line. A trailing newline adds no empty line, because the loop ends when the text
    // runs out.
    ++number;
    const auto end = text.find('\n');
    const std::string_view raw = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    const auto fail = [number](const std::string& why) {
      return "line " + std::to_string(number) + ": " + why;
    };
    if (raw.find('\0') != std::string_view::npos) {
      return fail("a NUL byte");
    }
    bool quoted = false;
    std::size_t commentAt = raw.size();
    // Each quote toggles the quoted state. The first '#' outside quotes cuts the line, and quotes
    // after it are not counted.
    for (std::size_t i = 0; i < raw.size(); ++i) {
      if (raw[i] == '"') {
        quoted = !quoted;
      } else if (raw[i] == '#' && !quoted) {
        commentAt = i;
        break;
      }
    }
    if (quoted) {
      return fail("a double quote is not closed");
    }
    TextLine line{number, Trimmed(raw.substr(0, commentAt))};
    if (line.text.empty()) {
      continue;
    }
    if (std::string why = take(line); !why.empty()) {
      return fail(why);
    }
  }
  return {};
}

}  // namespace cli
