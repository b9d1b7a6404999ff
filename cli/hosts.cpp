/*
 * Reads a hosts file line by line into HostEntry records and checks them against a profile. Each
 * line's first word becomes a port, accepting a bare IPv4 host by prefixing "tcp:". The rest of
 * the line are SETTING=VALUE words, checked by CheckSetting and refused when repeated on one line.
 * A printer listed twice is found through a normalized key that maps to the line where it first
 * appeared. CheckFleet then refuses a profile whose settings clash with the hosts.
 */
#include "cli/hosts.h"

#include <sstream>
#include <unordered_map>

#include "cli/port_target.h"
#include "cli/setting_catalogue.h"
#include "cli/text_lines.h"
#include "platform/ascii_upper.h"

namespace cli {
namespace {

// The port a hosts word names, in the form the tool sends to; empty when it names none.
std::string PortOf(const std::string& word) {
  if (ParsePort(word, 0)) {
    return word;
  }
  const std::string tcp = "tcp:" + word;
  return ParsePort(tcp, 0) ? tcp : std::string();
}

// One spelling per printer, to find a printer listed twice: ports in upper case, TCP with its
// port number.
std::string SamePrinterKey(const std::string& port) {
  // TCP ports are keyed by their parsed address and port number, so different spellings of the
  // same endpoint match. Other ports are upper-cased, so "com3" and "COM3" collide.
  const auto target = ParsePort(port, 0);
  if (target && target->kind == PortTarget::Kind::Tcp) {
    return "TCP:" + std::to_string(target->address) + ":" + std::to_string(target->port);
  }
  return platform::AsciiUpper(port);
}

// Returns the line's refusal text, or empty. The line number is set before any check.
std::string ReadHostLine(const TextLine& line, HostEntry& entry) {
  std::istringstream words(line.text);
  std::string word;
  words >> word;
  entry.port = PortOf(word);
  entry.line = line.number;
  if (entry.port.empty()) {
    return "\"" + word +
           "\" is not a port (usb, COMn, lpt1, lpt2, tcp:HOST[:PORT]) or an IPv4 address with "
           "an optional :PORT";
  }
  while (words >> word) {
    const auto equals = word.find('=');
    if (equals == std::string::npos) {
      return "expected SETTING=VALUE after the port, not \"" + word + "\"";
    }
    ProfileSetting setting;
    std::string why;
    bool unknownName = false;
    // Name and value are split at the first '=', so a value may itself contain '='.
    if (!CheckSetting(word.substr(0, equals), word.substr(equals + 1), setting, why, unknownName)) {
      return why;
    }
    // Linear search over the settings already taken from this line.
    for (const ProfileSetting& earlier : entry.own) {
      if (earlier.name == setting.name) {
        return setting.name + " is given twice";
      }
    }
    // Records the line number for later messages.
    setting.where = "line " + std::to_string(line.number);
    entry.own.push_back(std::move(setting));
  }
  return {};
}

}  // namespace

HostList ReadHosts(std::string_view text) {
  HostList hosts;
  std::unordered_map<std::string, std::size_t> lineOf;
  // The lambda returns each line's refusal text, or empty when the line is accepted.
  hosts.error = ForEachTextLine(text, [&](const TextLine& line) -> std::string {
    HostEntry entry;
    if (std::string why = ReadHostLine(line, entry); !why.empty()) {
      return why;
    }
    // emplace keeps the first line number, so the duplicate message names the line where the
    // printer first appeared.
    const auto [earlier, added] = lineOf.emplace(SamePrinterKey(entry.port), line.number);
    if (!added) {
      return entry.port + " is listed on line " + std::to_string(earlier->second) + " already";
    }
    hosts.hosts.push_back(std::move(entry));
    return {};
  });
  // A file with no printer lines, such as only comments and blanks, is an error.
  if (hosts.error.empty() && hosts.hosts.empty()) {
    hosts.error = "the hosts file lists no printer";
  }
  // On any error no hosts are returned, never a partial list.
  if (!hosts.error.empty()) {
    hosts.hosts.clear();
  }
  return hosts;
}

// Returns only the first clash found, checking the profile's settings in order. A per-printer
// setting is allowed when there is a single host.
std::string CheckFleet(const Profile& profile, const std::vector<HostEntry>& hosts) {
  for (const ProfileSetting& setting : profile.settings) {
    const Setting* known = FindSetting(setting.name);
    if (known != nullptr && known->perPrinter && hosts.size() > 1) {
      return setting.where + ": " + setting.name + " would give " + std::to_string(hosts.size()) +
             " printers the same value; give each printer its own on its hosts line (" +
             setting.name + "=VALUE)";
    }
    for (const HostEntry& host : hosts) {
      for (const ProfileSetting& own : host.own) {
        if (own.name == setting.name) {
          return setting.where + " of the profile and line " + std::to_string(host.line) +
                 " of the hosts file both set " + setting.name;
        }
      }
    }
  }
  return {};
}

}  // namespace cli
