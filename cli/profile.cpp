#include "cli/profile.h"

#include <sstream>

#include "cli/port_target.h"
#include "cli/profile_json.h"
#include "cli/setting_catalogue.h"

namespace cli {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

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

SettingRefusal AddSetting(Profile& profile, const std::string& name, const std::string& value,
                          std::string& why) {
  const Setting* setting = FindSetting(name);
  if (setting == nullptr) {
    why = "unknown setting \"" + name + "\"";
    return SettingRefusal::UnknownName;
  }
  const Built built = BuildSetting(*setting, value);
  if (!built.error.empty()) {
    why = built.error;
    return SettingRefusal::RefusedValue;
  }
  profile.bytes.insert(profile.bytes.end(), built.bytes.begin(), built.bytes.end());
  ++profile.settings;
  return SettingRefusal::None;
}

Profile ReadProfile(const std::string& text) {
  std::string_view body = text;
  if (body.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    body.remove_prefix(kByteOrderMark.size());
  }
  const auto first = body.find_first_not_of(" \t\r\n");
  if (first != std::string_view::npos && (body[first] == '[' || body[first] == '{')) {
    return ReadJsonProfile(body);
  }
  Profile profile;
  profile.error = ForEachLine(std::string(body), [&profile](const std::string& line) {
    const auto equals = line.find('=');
    if (equals == std::string::npos) {
      return std::string("expected NAME = VALUE");
    }
    std::string why;
    AddSetting(profile, Trimmed(line.substr(0, equals)), Trimmed(line.substr(equals + 1)), why);
    return why;
  });
  if (!profile.error.empty()) {
    return Profile{{}, 0, profile.error};
  }
  if (profile.settings == 0) {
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
