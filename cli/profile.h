#pragma once

#include <string>
#include <vector>

#include "protocol/bytes.h"

namespace cli {

// A profile: settings in the order they are sent, one "NAME = VALUE" a line (spaces around the
// name and the value are dropped; blank lines and lines starting with '#' are skipped). Every
// line is checked as `send` checks its arguments; `bytes` is what the profile sends, in order.
struct Profile {
  protocol::Bytes bytes;
  std::size_t settings = 0;
  std::string error;  // non-empty: "line N: why"; the profile is not applied
};
Profile ReadProfile(const std::string& text);

// A hosts file: one "HOST[:PORT]" a line (IPv4 address; blank lines and '#' lines skipped),
// returned as "tcp:HOST[:PORT]" port texts.
struct HostList {
  std::vector<std::string> ports;
  std::string error;
};
HostList ReadHosts(const std::string& text);

}  // namespace cli
