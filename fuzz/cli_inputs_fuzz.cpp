// The command-line tool's readers of outside files: a profile (text or JSON) and a hosts file,
// both cut from one input at its first 0x00. Every input is either refused with a message or
// read into settings that hold what the refusals promise: named once, no NUL, no more than the
// tool has, every per-printer value on one printer; and whatever is read makes a valid JSON
// document.
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "cli/hosts.h"
#include "cli/json_text.h"
#include "cli/profile.h"
#include "cli/setting_catalogue.h"

namespace {

void CheckSettings(const std::vector<cli::ProfileSetting>& settings, bool whole) {
  std::set<std::string> names;
  for (const cli::ProfileSetting& setting : settings) {
    if (cli::FindSetting(setting.name) == nullptr ||
        setting.value.find('\0') != std::string::npos || setting.bytes.empty() ||
        (whole && !names.insert(setting.name).second)) {
      std::abort();
    }
    // Throws (and so crashes the target) on text that is not valid UTF-8.
    (void)cli::Json{{"value", cli::Utf8Safe(setting.value)}}.dump();
  }
  if (whole && settings.size() > cli::Settings().size()) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const auto cut = input.find('\0');
  const std::string_view profileText = input.substr(0, cut);
  const std::string_view hostsText =
      cut == std::string_view::npos ? std::string_view() : input.substr(cut + 1);

  const cli::Profile profile = cli::ReadProfile(profileText);
  if (profile.error.empty() == profile.settings.empty()) {
    std::abort();  // exactly one of: an error, or settings
  }
  CheckSettings(profile.settings, true);

  const cli::HostList hosts = cli::ReadHosts(hostsText);
  if (hosts.error.empty() == hosts.hosts.empty()) {
    std::abort();
  }
  for (const cli::HostEntry& host : hosts.hosts) {
    CheckSettings(host.own, false);
    (void)cli::Json{{"port", cli::Utf8Safe(host.port)}}.dump();
  }
  if (profile.error.empty() && hosts.error.empty() &&
      cli::CheckFleet(profile, hosts.hosts).empty() && hosts.hosts.size() > 1) {
    for (const cli::ProfileSetting& setting : profile.settings) {
      if (cli::FindSetting(setting.name)->perPrinter) {
        std::abort();  // a per-printer value would reach every printer
      }
    }
  }
  return 0;
}
