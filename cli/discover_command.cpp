/*
 * Runs the discover command. SearchPrinters listens for request.wait seconds, and each notice it
 * gathered is printed once on err with its repeat count. The printers that answered are then
 * written to out as an aligned text table or as a JSON document. Shown rewrites each row's MAC
 * through MacText, so the table and the JSON spell it the same way.
 */
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <ostream>

#include "cli/commands.h"
#include "cli/discovery_search.h"
#include "cli/json_text.h"
#include "cli/network_query.h"
#include "cli/usage_error.h"
#include "cli/window_texts.h"

namespace cli {
namespace {

namespace discovery = protocol::discovery;

// The column titles of the page's list (string-table ids, in column order) and the member names
// of the JSON form.
constexpr std::array<int, discovery::kColumnCount> kColumnTitles{195, 196, 197, 198, 199};
// Indexed by the row's column positions, so each name must stay in the same order as the columns.
constexpr std::array<const char*, discovery::kColumnCount> kJsonNames{"id", "ip", "mac", "mask",
                                                                      "gateway"};

// A row as the tool writes it: the MAC in the form every command writes.
std::array<std::string, discovery::kColumnCount> Shown(const discovery::PrinterRow& row) {
  // Copies every column's text; only the MAC column is then rewritten.
  std::array<std::string, discovery::kColumnCount> texts;
  std::copy(row.begin(), row.end(), texts.begin());
  texts[discovery::kMacColumn] = MacText(texts[discovery::kMacColumn]);
  return texts;
}

void PrintTable(const discovery::PrinterList& printers, std::ostream& out) {
  // Each column is as wide as the longest of its title and all its shown texts. Shown is
  // recomputed for every row and column.
  std::array<std::string, discovery::kColumnCount> titles;
  std::array<std::size_t, discovery::kColumnCount> widths{};
  for (std::size_t column = 0; column < titles.size(); ++column) {
    titles[column] = WindowText(kColumnTitles[column]);
    widths[column] = titles[column].size();
    for (std::size_t i = 0; i < printers.size(); ++i) {
      widths[column] = std::max(widths[column], Shown(printers.row(i))[column].size());
    }
  }
  const auto line = [&out, &widths](const auto& texts) {
    for (std::size_t column = 0; column < texts.size(); ++column) {
      const std::string& text = texts[column];
      out << text;
      if (column + 1 < texts.size()) {
        out << std::string(widths[column] - text.size() + 2, ' ');
      }
    }
    out << "\n";
  };
  line(titles);
  for (std::size_t i = 0; i < printers.size(); ++i) {
    line(Shown(printers.row(i)));
  }
}

void PrintJson(const discovery::PrinterList& printers, std::ostream& out) {
  Json list = Json::array();
  for (std::size_t i = 0; i < printers.size(); ++i) {
    const auto texts = Shown(printers.row(i));
    Json printer = Json::object();
    for (std::size_t column = 0; column < kJsonNames.size(); ++column) {
      // The device id is a signed decimal number, a JSON number.
      if (column == discovery::kIdColumn) {
        // The id is stored as a number, while the other columns pass through Utf8Safe as strings.
        printer[kJsonNames[column]] = std::stoll(texts[column]);
      } else {
        printer[kJsonNames[column]] = Utf8Safe(texts[column]);
      }
    }
    list.push_back(std::move(printer));
  }
  WriteJson(out, Json{{"command", "discover"}, {"printers", std::move(list)}});
}

}  // namespace

int RunDiscover(const Request& request, std::ostream& out, std::ostream& err) {
  // Seconds become whole milliseconds by rounding, for example 0.1 to 100 and 2.5 to 2500.
  const SearchResult result =
      SearchPrinters(std::chrono::milliseconds(std::lround(request.wait * 1000)));
  // Each distinct notice is printed once; the count is added only when it came more than once.
  for (const auto& [message, count] : result.notices) {
    err << "printer-setting: " << message;
    if (count > 1) {
      err << " (" << count << " datagrams)";
    }
    err << "\n";
  }
  // Notices are printed before the error, so what was heard before a failure is still reported. On
  // error no list is written.
  if (!result.error.empty()) {
    err << "printer-setting: " << result.error << "\n";
    return kExitFailure;
  }
  if (request.json) {
    PrintJson(result.printers, out);
  } else {
    PrintTable(result.printers, out);
  }
  return kExitSuccess;
}

}  // namespace cli
