/*
 * Parses the tab-separated string table and looks up texts by id in the built-in table.
 */
#include "olvast/texts/string_table.h"

#include <charconv>

#include "platform/text_lines.h"

namespace olvast::texts {

StringTable ParseStringTable(std::string_view tsv) {
  StringTable table;
  while (!tsv.empty()) {
    const std::string_view line = platform::TakeLine(tsv);
    const auto tab = line.find('\t');
    if (line.empty() || line.front() == '#' || tab == std::string_view::npos) {
      continue;
    }
    int id = 0;
    // The id must fill everything before the tab, since from_chars skips no blanks; "12x" or " 12"
    // before the tab drops the line.
    const auto [idEnd, error] = std::from_chars(line.data(), line.data() + tab, id);
    const std::string_view text = line.substr(tab + 1);
    if (error != std::errc() || idEnd != line.data() + tab || text.size() < 2 ||
        text.front() != '"' || text.back() != '"') {
      continue;
    }
    // Only the outer quotes are removed, so inner quotes stay, and a text of "" gives an empty
    // string.
    table[id] = std::string(text.substr(1, text.size() - 2));
  }
  return table;
}

const std::string& OlvastString(int id) {
  static const std::string kEmpty;
  const StringTable& table = OlvastStrings();
  const auto found = table.find(id);
  // Returns a static empty string, so the reference callers get never dangles.
  return found != table.end() ? found->second : kEmpty;
}

}  // namespace olvast::texts
