#pragma once

#include <string>
#include <vector>

#include "protocol/bytes.h"

namespace cli {

// A profile: settings in the order they are sent. Two forms are read:
//   text: one "NAME = VALUE" a line (spaces around the name and the value are dropped; blank
//         lines and lines starting with '#' are skipped);
//   JSON: a text whose first character (after blanks) is '[' or '{' (see profile_json.h).
// Every setting is checked as `send` checks its arguments; `bytes` is what the profile sends, in
// order. A UTF-8 byte order mark at the start is skipped.
struct Profile {
  protocol::Bytes bytes;
  std::size_t settings = 0;
  std::string error;  // non-empty: "line N: why" (JSON: "line N, column M: why"); not applied
};
Profile ReadProfile(const std::string& text);

// Why one setting of a profile was refused.
enum class SettingRefusal { None, UnknownName, RefusedValue };

// Checks one setting with its value as `send` does and appends its bytes to the profile; when
// it is refused, `why` says why and the profile is unchanged.
SettingRefusal AddSetting(Profile& profile, const std::string& name, const std::string& value,
                          std::string& why);

// A hosts file: one "HOST[:PORT]" a line (IPv4 address; blank lines and '#' lines skipped),
// returned as "tcp:HOST[:PORT]" port texts.
struct HostList {
  std::vector<std::string> ports;
  std::string error;
};
HostList ReadHosts(const std::string& text);

}  // namespace cli
