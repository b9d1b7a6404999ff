#include "cli/profile.h"

#include <sstream>

#include "cli/port_target.h"
#include "cli/setting_catalogue.h"

namespace cli {
namespace {

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Calls `take(lineNumber, trimmedLine)` for every line that is neither blank nor a comment,
// until it returns an error.
template <typename Take>
std::string ForEachLine(const std::string& text, Take take) {
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    line = Trimmed(line);
    if (line.empty() || line.front() == '#') {
      continue;
    }
    if (std::string why = take(line); !why.empty()) {
      return "line " + std::to_string(number) + ": " + why;
    }
  }
  return {};
}

}  // namespace

Profile ReadProfile(const std::string& text) {
  Profile profile;
  profile.error = ForEachLine(text, [&profile](const std::string& line) -> std::string {
    const auto equals = line.find('=');
    if (equals == std::string::npos) {
      return "expected NAME = VALUE";
    }
    const std::string name = Trimmed(line.substr(0, equals));
    const Setting* setting = FindSetting(name);
    if (setting == nullptr) {
      return "unknown setting \"" + name + "\"";
    }
    Built built = BuildSetting(*setting, Trimmed(line.substr(equals + 1)));
    if (!built.error.empty()) {
      return built.error;
    }
    profile.bytes.insert(profile.bytes.end(), built.bytes.begin(), built.bytes.end());
    ++profile.settings;
    return {};
  });
  if (profile.error.empty() && profile.settings == 0) {
    profile.error = "the profile lists no setting";
  }
  return profile;
}

HostList ReadHosts(const std::string& text) {
  HostList hosts;
  hosts.error = ForEachLine(text, [&hosts](const std::string& line) -> std::string {
    const std::string port = "tcp:" + line;
    if (!ParsePort(port, 0)) {
      return "\"" + line + "\" is not an IPv4 address with an optional :PORT";
    }
    hosts.ports.push_back(port);
    return {};
  });
  if (hosts.error.empty() && hosts.ports.empty()) {
    hosts.error = "the hosts file lists no printer";
  }
  return hosts;
}

}  // namespace cli
