/*
 * Parses tab-separated lines into a map from id to English and Chinese texts, skipping any line it
 * cannot read. Text then looks up one of those texts by id and language.
 */
#include "platform/string_table.h"

#include <charconv>

#include "platform/text_lines.h"

namespace platform {
namespace {

std::string Unescape(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Only backslash followed by n becomes a line break; any other backslash, including a trailing
    // one, is kept.
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      result.push_back('\n');
      ++i;
    } else {
      result.push_back(text[i]);
    }
  }
  return result;
}

}  // namespace

StringTable StringTable::Parse(std::string_view tsv) {
  StringTable table;
  while (!tsv.empty()) {
    const std::string_view line = platform::TakeLine(tsv);
    if (line.empty() || line.front() == '#') {
      continue;
    }
    const auto firstTab = line.find('\t');
    const auto secondTab = line.find('\t', firstTab == std::string_view::npos ? 0 : firstTab + 1);
    if (firstTab == std::string_view::npos || secondTab == std::string_view::npos) {
      continue;
    }
    int id = 0;
    // The whole first column must be a number: "12a", " 12" and "+12" are skipped.
    const auto [ptr, error] = std::from_chars(line.data(), line.data() + firstTab, id);
    if (error != std::errc() || ptr != line.data() + firstTab) {
      continue;
    }
    // A repeated id replaces the earlier entry; tabs after the second stay in the Chinese text.
    table.entries_[id] = Entry{Unescape(line.substr(firstTab + 1, secondTab - firstTab - 1)),
                               Unescape(line.substr(secondTab + 1))};
  }
  return table;
}

const std::string& StringTable::Text(int id, UiLanguage language) const {
  // A static empty string keeps the returned reference valid for unknown ids.
  static const std::string kEmpty;
  const auto found = entries_.find(id);
  if (found == entries_.end()) {
    return kEmpty;
  }
  return language == UiLanguage::Chinese ? found->second.chinese : found->second.english;
}

}  // namespace platform
