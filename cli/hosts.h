#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "cli/profile.h"

namespace cli {

// The largest hosts file read: some tens of thousands of printers.
inline constexpr std::size_t kMaxHostsBytes = 4 * 1024 * 1024;

// One printer of a hosts file: its port text (a bare HOST[:PORT] as "tcp:HOST[:PORT]") and the
// settings the line gives for this printer alone.
struct HostEntry {
  std::string port;
  std::vector<ProfileSetting> own;
  std::size_t line = 0;
};

// A hosts file: one printer a line, a port (usb, COMn, lpt1, lpt2, tcp:HOST[:PORT]) or a bare
// IPv4 HOST[:PORT], then optionally SETTING=VALUE words for this printer alone (for the
// settings whose value differs from printer to printer, such as network.ip). '#' starts a
// comment; blank lines are skipped. A NUL byte, a printer listed twice and a setting given twice
// on one line are refused with the lines involved.
struct HostList {
  std::vector<HostEntry> hosts;
  std::string error;
};
HostList ReadHosts(std::string_view text);

// The printers of a profile applied to `hosts`: the profile's settings, then each line's own.
// Refused with a message when a per-printer setting of the profile would reach more than one
// printer, or when a line gives a setting the profile gives too.
std::string CheckFleet(const Profile& profile, const std::vector<HostEntry>& hosts);

}  // namespace cli
