#include "cli/commands.h"

#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>

#include "cli/fleet.h"
#include "cli/network_query.h"
#include "cli/port_target.h"
#include "cli/ports_listing.h"
#include "cli/profile.h"
#include "cli/serial_status.h"
#include "cli/setting_catalogue.h"

namespace cli {
namespace {

constexpr const char* kUsage =
    "usage: printer-setting ports [--json]\n"
    "       printer-setting send --list\n"
    "       printer-setting send SETTING VALUE --port PORT [--baud RATE] [--dry-run]\n"
    "       printer-setting query-network --port tcp:HOST[:PORT]\n"
    "       printer-setting status --port COMn [--baud RATE]\n"
    "       printer-setting apply PROFILE --hosts FILE [--parallel N]\n"
    "PORT is usb, COMn, lpt1, lpt2 or tcp:HOST[:PORT] (port 9100 unless given).\n"
    "Exit status: 0 when every byte went out, 1 when something did not, 2 for bad arguments.\n";

constexpr std::size_t kDefaultParallelism = 16;
constexpr std::size_t kDefaultBaud = 9600;
constexpr std::size_t kMaxParallelism = 256;

int Usage(std::ostream& err, const std::string& problem) {
  err << "printer-setting: " << problem << "\n" << kUsage;
  return kExitUsage;
}

std::string HexText(const protocol::Bytes& bytes) {
  std::string text;
  char byte[4];
  for (std::uint8_t value : bytes) {
    std::snprintf(byte, sizeof byte, "%02X ", value);
    text += byte;
  }
  if (!text.empty()) {
    text.pop_back();
  }
  return text;
}

// The words of the command line: positional words in order, and "--option value" pairs (or
// "--flag" alone for the names in `flags`).
struct Words {
  std::vector<std::string> positional;
  std::map<std::string, std::string> options;
  std::string error;
};

Words SplitWords(const std::vector<std::string>& arguments, std::size_t from,
                 std::initializer_list<std::string_view> flags,
                 std::initializer_list<std::string_view> valued) {
  Words words;
  for (std::size_t i = from; i < arguments.size(); ++i) {
    const std::string& word = arguments[i];
    if (word.rfind("--", 0) != 0) {
      words.positional.push_back(word);
    } else if (std::find(flags.begin(), flags.end(), word) != flags.end()) {
      words.options[word] = "";
    } else if (std::find(valued.begin(), valued.end(), word) != valued.end()) {
      if (i + 1 == arguments.size()) {
        words.error = word + " needs a value";
        return words;
      }
      words.options[word] = arguments[++i];
    } else {
      words.error = "unknown option " + word;
      return words;
    }
  }
  return words;
}

// A whole number from `lowest` to `highest`, or 0 when the text is not one.
std::size_t Number(const std::string& text, std::size_t lowest, std::size_t highest) {
  std::size_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < lowest ||
      value > highest) {
    return 0;
  }
  return value;
}

// The serial line speed of --baud (9600 without it); 0 when the text is not a rate we take.
std::size_t BaudOption(const Words& words) {
  const auto text = words.options.find("--baud");
  return text == words.options.end() ? kDefaultBaud : Number(text->second, 1200, 921600);
}

bool ReadFile(const std::string& path, std::string& text) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    return false;
  }
  std::ostringstream content;
  content << file.rdbuf();
  text = content.str();
  return true;
}

void ListSettings(std::ostream& out) {
  for (const Setting& setting : Settings()) {
    out << setting.name << "\t" << setting.caption << "\t";
    if (setting.choices.empty()) {
      out << setting.valueHint;
    }
    for (std::size_t i = 0; i < setting.choices.size(); ++i) {
      out << (i == 0 ? "" : " | ") << setting.choices[i];
    }
    out << "\n";
  }
}

int RunPorts(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  const Words words = SplitWords(arguments, 1, {"--json"}, {});
  if (!words.error.empty() || !words.positional.empty()) {
    return Usage(err, words.error.empty() ? "ports takes no further words" : words.error);
  }
  out << ListPorts(words.options.count("--json") != 0);
  return kExitSuccess;
}

int RunSend(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  const Words words = SplitWords(arguments, 1, {"--dry-run", "--list"}, {"--port", "--baud"});
  if (!words.error.empty()) {
    return Usage(err, words.error);
  }
  if (words.options.count("--list") != 0) {
    ListSettings(out);
    return kExitSuccess;
  }
  if (words.positional.size() != 2) {
    return Usage(err, "send needs a SETTING and its VALUE");
  }
  const Setting* setting = FindSetting(words.positional[0]);
  if (setting == nullptr) {
    return Usage(err, "unknown setting \"" + words.positional[0] +
                          "\" (printer-setting send --list shows them)");
  }
  const Built built = BuildSetting(*setting, words.positional[1]);
  if (!built.error.empty()) {
    return Usage(err, built.error);
  }
  if (words.options.count("--dry-run") != 0) {
    out << HexText(built.bytes) << "\n";
    return kExitSuccess;
  }
  const auto port = words.options.find("--port");
  if (port == words.options.end()) {
    return Usage(err, "send needs --port PORT (or --dry-run)");
  }
  const std::size_t baud = BaudOption(words);
  if (baud == 0) {
    return Usage(err, "--baud expects a baud rate from 1200 to 921600");
  }
  const auto target = ParsePort(port->second, static_cast<int>(baud));
  if (!target) {
    return Usage(err, "\"" + port->second + "\" is not a port");
  }
  const std::string failure = SendToPort(*target, built.bytes);
  if (!failure.empty()) {
    err << "printer-setting: " << failure << "\n";
    return kExitFailure;
  }
  return kExitSuccess;
}

int RunQueryNetwork(const std::vector<std::string>& arguments, std::ostream& out,
                    std::ostream& err) {
  const Words words = SplitWords(arguments, 1, {}, {"--port"});
  if (!words.error.empty()) {
    return Usage(err, words.error);
  }
  const auto port = words.options.find("--port");
  const auto target = port == words.options.end() ? std::nullopt : ParsePort(port->second, 0);
  if (!words.positional.empty() || !target || target->kind != PortTarget::Kind::Tcp) {
    return Usage(err, "query-network needs --port tcp:HOST[:PORT]");
  }
  const QueryAnswer answer = QueryNetwork(*target);
  if (!answer.error.empty()) {
    err << "printer-setting: " << answer.error << "\n";
    return kExitFailure;
  }
  out << answer.text;
  return kExitSuccess;
}

int RunStatus(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  const Words words = SplitWords(arguments, 1, {}, {"--port", "--baud"});
  if (!words.error.empty()) {
    return Usage(err, words.error);
  }
  const auto port = words.options.find("--port");
  const std::size_t baud = BaudOption(words);
  const auto target = port == words.options.end() || baud == 0
                          ? std::nullopt
                          : ParsePort(port->second, static_cast<int>(baud));
  if (!words.positional.empty() || !target || target->kind != PortTarget::Kind::Serial) {
    return Usage(err, "status needs --port COMn (and a --baud from 1200 to 921600)");
  }
  const StatusAnswer answer = QueryStatus(*target);
  if (!answer.error.empty()) {
    err << "printer-setting: " << answer.error << "\n";
    return kExitFailure;
  }
  out << answer.text;
  return kExitSuccess;
}

int RunApply(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  const Words words = SplitWords(arguments, 1, {}, {"--hosts", "--parallel"});
  if (!words.error.empty()) {
    return Usage(err, words.error);
  }
  const auto hostsPath = words.options.find("--hosts");
  if (words.positional.size() != 1 || hostsPath == words.options.end()) {
    return Usage(err, "apply needs a PROFILE and --hosts FILE");
  }
  const auto parallelText = words.options.find("--parallel");
  const std::size_t parallelism = parallelText == words.options.end()
                                      ? kDefaultParallelism
                                      : Number(parallelText->second, 1, kMaxParallelism);
  if (parallelism == 0) {
    return Usage(err, "--parallel expects a number from 1 to 256");
  }
  std::string profileText;
  std::string hostsText;
  if (!ReadFile(words.positional[0], profileText)) {
    return Usage(err, "cannot read the profile " + words.positional[0]);
  }
  if (!ReadFile(hostsPath->second, hostsText)) {
    return Usage(err, "cannot read the hosts file " + hostsPath->second);
  }
  const Profile profile = ReadProfile(profileText);
  if (!profile.error.empty()) {
    return Usage(err, words.positional[0] + ": " + profile.error);
  }
  const HostList hosts = ReadHosts(hostsText);
  if (!hosts.error.empty()) {
    return Usage(err, hostsPath->second + ": " + hosts.error);
  }
  const bool terminal = isatty(STDERR_FILENO) == 1;
  const auto results =
      SendToFleet(hosts.ports, profile.bytes, parallelism, [&err, terminal](auto done, auto total) {
        if (terminal) {
          err << "\r" << done << "/" << total << " printers done" << std::flush;
        }
      });
  if (terminal) {
    err << "\n";
  }
  std::size_t failed = 0;
  for (const PrinterResult& result : results) {
    out << result.port << "\t" << (result.error.empty() ? "ok" : "FAILED: " + result.error) << "\n";
    failed += result.error.empty() ? 0 : 1;
  }
  out << results.size() - failed << " of " << results.size() << " printers configured ("
      << profile.settings << " settings, " << profile.bytes.size() << " bytes each)\n";
  return failed == 0 ? kExitSuccess : kExitFailure;
}

}  // namespace

int Run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  if (arguments.empty()) {
    return Usage(err, "no command given");
  }
  const std::string& command = arguments[0];
  if (command == "ports") {
    return RunPorts(arguments, out, err);
  }
  if (command == "send") {
    return RunSend(arguments, out, err);
  }
  if (command == "query-network") {
    return RunQueryNetwork(arguments, out, err);
  }
  if (command == "status") {
    return RunStatus(arguments, out, err);
  }
  if (command == "apply") {
    return RunApply(arguments, out, err);
  }
  if (command == "--help" || command == "-h" || command == "help") {
    out << kUsage;
    return kExitSuccess;
  }
  return Usage(err, "unknown command \"" + command + "\"");
}

}  // namespace cli
