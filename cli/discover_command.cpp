#include "cli/discover_command.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <ostream>

#include "cli/arguments.h"
#include "cli/discovery_search.h"
#include "cli/json_string.h"
#include "cli/window_texts.h"

namespace cli {
namespace {

namespace discovery = protocol::discovery;

constexpr double kDefaultWaitSeconds = 3;
// A whole search of the discovery page: the request at once and 61 more, a second apart.
constexpr double kLongestWaitSeconds = 62;
constexpr double kShortestWaitSeconds = 0.1;

// The column titles of the page's list (string-table ids, in column order) and the member names
// of the JSON form.
constexpr std::array<int, discovery::kColumnCount> kColumnTitles{195, 196, 197, 198, 199};
constexpr std::array<const char*, discovery::kColumnCount> kJsonNames{"id", "ip", "mac", "mask",
                                                                      "gateway"};

// The listen time of --wait in milliseconds; 0 when the text is not a number of seconds in range.
long WaitMilliseconds(const Words& words) {
  const auto option = words.options.find("--wait");
  if (option == words.options.end()) {
    return static_cast<long>(kDefaultWaitSeconds * 1000);
  }
  const std::string& text = option->second;
  double seconds = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  if (error != std::errc() || end != text.data() + text.size() ||
      !(seconds >= kShortestWaitSeconds) || seconds > kLongestWaitSeconds) {
    return 0;
  }
  return std::lround(seconds * 1000);
}

void PrintTable(const discovery::PrinterList& printers, std::ostream& out) {
  std::array<std::string, discovery::kColumnCount> titles;
  std::array<std::size_t, discovery::kColumnCount> widths{};
  for (std::size_t column = 0; column < titles.size(); ++column) {
    titles[column] = WindowText(kColumnTitles[column]);
    widths[column] = titles[column].size();
    for (std::size_t i = 0; i < printers.size(); ++i) {
      widths[column] = std::max(widths[column], printers.row(i)[column].size());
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
    line(printers.row(i));
  }
}

void PrintJson(const discovery::PrinterList& printers, std::ostream& out) {
  out << "[";
  for (std::size_t i = 0; i < printers.size(); ++i) {
    out << (i == 0 ? "\n  {" : ",\n  {");
    for (std::size_t column = 0; column < kJsonNames.size(); ++column) {
      const std::string& text = printers.row(i)[column];
      // The device id is a signed decimal number, a JSON number as it stands.
      out << (column == 0 ? "" : ", ") << "\"" << kJsonNames[column]
          << "\": " << (column == discovery::kIdColumn ? text : JsonString(text));
    }
    out << "}";
  }
  out << (printers.size() == 0 ? "]\n" : "\n]\n");
}

}  // namespace

int RunDiscover(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  const Words words = SplitWords(arguments, 1, {"--json"}, {"--wait"});
  if (!words.error.empty() || !words.positional.empty()) {
    return Usage(err, words.error.empty() ? "discover takes no further words" : words.error);
  }
  const long wait = WaitMilliseconds(words);
  if (wait == 0) {
    return Usage(err, "--wait expects a number of seconds from 0.1 to 62");
  }
  const SearchResult result = SearchPrinters(std::chrono::milliseconds(wait));
  for (const auto& [message, count] : result.notices) {
    err << "printer-setting: " << message;
    if (count > 1) {
      err << " (" << count << " datagrams)";
    }
    err << "\n";
  }
  if (!result.error.empty()) {
    err << "printer-setting: " << result.error << "\n";
    return kExitFailure;
  }
  if (words.Has("--json")) {
    PrintJson(result.printers, out);
  } else {
    PrintTable(result.printers, out);
  }
  return kExitSuccess;
}

}  // namespace cli
