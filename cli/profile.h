#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/bytes.h"

namespace cli {

// The largest profile read: a profile holds a few dozen settings.
inline constexpr std::size_t kMaxProfileBytes = 64 * 1024;

// One setting of a profile (or of a hosts line) as it will be sent.
struct ProfileSetting {
  std::string name;
  std::string value;  // as sent: a list value in the list's own spelling
  protocol::Bytes bytes;
  std::string where;  // "line 3" or "line 3, column 14", for messages
};

// A profile: settings in the order they are sent. Two forms are read:
//   text: one "NAME = VALUE" a line; '#' starts a comment anywhere outside double quotes, a
//         value in double quotes loses them (and keeps blanks and '#' inside), blanks around
//         the name and the value are dropped;
//   JSON: a text whose first character (after blanks) is '[' or '{' (see profile_json.h).
// Every setting is checked as `send` checks its arguments. Both forms refuse a text that is not
// valid UTF-8, a NUL in a value, a setting named twice (with both places) and more settings than
// the tool has. A UTF-8 byte order mark at the start is skipped.
struct Profile {
  std::vector<ProfileSetting> settings;
  std::string error;  // non-empty: "line N: why" (JSON: "line N, column M: why"); not applied

  protocol::Bytes Bytes() const;
};
Profile ReadProfile(std::string_view text);

// Checks one setting with its value as `send` does; its bytes, or `why` it was refused (and
// whether because of its name).
bool CheckSetting(const std::string& name, const std::string& value, ProfileSetting& checked,
                  std::string& why, bool& unknownName);

// The last checks of a profile in either form: a setting named twice, too many settings, none.
std::string CheckWhole(const std::vector<ProfileSetting>& settings);

}  // namespace cli
