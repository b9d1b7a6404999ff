/*
 * Reads a settings profile from text into settings checked as `send` checks them. ReadProfile
 * strips a byte order mark, refuses invalid UTF-8, and hands a text starting with '[' or '{' to
 * ReadJsonProfile. Otherwise each line from ForEachTextLine goes to ReadTextLine, which splits it
 * and checks it through CheckSetting. CheckWhole then judges the collected list, and settings are
 * kept only when no error arose, so a caller gets either every setting or none. Bytes concatenates
 * the settings' bytes in profile order.
 */
#include "cli/profile.h"

#include <algorithm>

#include "cli/json_text.h"
#include "cli/profile_json.h"
#include "cli/setting_catalogue.h"
#include "cli/text_lines.h"

namespace cli {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// "NAME = VALUE" of a comment-free line; the value loses its double quotes.
std::string ReadTextLine(const TextLine& line, std::vector<ProfileSetting>& settings) {
  // The split is at the first '=', so the value may contain more: "a = b=c" gives the name "a" and
  // the value "b=c".
  const auto equals = line.text.find('=');
  if (equals == std::string::npos) {
    return "expected NAME = VALUE";
  }
  const std::string name = Trimmed(line.text.substr(0, equals));
  std::string value = Trimmed(line.text.substr(equals + 1));
  // Quotes are removed only when they enclose the whole trimmed value: "\"x y\"" gives "x y",
  // while a lone '"' stays.
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
    value = value.substr(1, value.size() - 2);
  }
  ProfileSetting setting;
  std::string why;
  bool unknownName = false;
  if (!CheckSetting(name, value, setting, why, unknownName)) {
    return why;
  }
  // The place is added only after the check passes.
  setting.where = "line " + std::to_string(line.number);
  settings.push_back(std::move(setting));
  return {};
}

}  // namespace

protocol::Bytes Profile::Bytes() const {
  protocol::Bytes bytes;
  for (const ProfileSetting& setting : settings) {
    bytes.insert(bytes.end(), setting.bytes.begin(), setting.bytes.end());
  }
  return bytes;
}

bool CheckSetting(const std::string& name, const std::string& value, ProfileSetting& checked,
                  std::string& why, bool& unknownName) {
  const Setting* setting = FindSetting(name);
  // This is set before either return, so callers can tell a refused name from a refused value.
  unknownName = setting == nullptr;
  if (setting == nullptr) {
    why = "unknown setting \"" + Utf8Safe(name) + "\"";
    return false;
  }
  // A NUL byte in the value is refused before it reaches BuildSetting.
  if (value.find('\0') != std::string::npos) {
    why = "the value of " + name + " holds a NUL byte";
    return false;
  }
  Built built = BuildSetting(*setting, value);
  if (!built.error.empty()) {
    why = built.error;
    return false;
  }
  checked = ProfileSetting{name, built.value, std::move(built.bytes), {}};
  return true;
}

std::string CheckWhole(const std::vector<ProfileSetting>& settings) {
  if (settings.empty()) {
    return "the profile lists no setting";
  }
  // Every name is known by this point, so more entries than the tool has settings means a repeat;
  // this check gives its own message and spares the pairwise loop on long lists.
  if (settings.size() > Settings().size()) {
    return "the profile lists " + std::to_string(settings.size()) +
           " settings, more than the tool has (" + std::to_string(Settings().size()) + ")";
  }
  for (std::size_t i = 0; i < settings.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      if (settings[i].name == settings[j].name) {
        return settings[j].where + " and " + settings[i].where + ": " + settings[i].name +
               " is set twice";
      }
    }
  }
  return {};
}

Profile ReadProfile(std::string_view text) {
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    text.remove_prefix(kByteOrderMark.size());
  }
  Profile profile;
  if (!IsValidUtf8(text)) {
    profile.error = "the profile is not valid UTF-8";
    return profile;
  }
  // Leading blanks are skipped only to choose the form; the JSON reader gets the whole text, so
  // its positions count from the real start.
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first != std::string_view::npos && (text[first] == '[' || text[first] == '{')) {
    return ReadJsonProfile(text);
  }
  std::vector<ProfileSetting> settings;
  profile.error = ForEachTextLine(
      text, [&settings](const TextLine& line) { return ReadTextLine(line, settings); });
  if (profile.error.empty()) {
    profile.error = CheckWhole(settings);
  }
  if (profile.error.empty()) {
    profile.settings = std::move(settings);
  }
  return profile;
}

}  // namespace cli
