/*
 * Turns a command line into one command's run. Run picks a handler by the first word, and each
 * handler gets the full argument list, so SplitWords starts at index 1 to skip the command word.
 * Each handler is told which bare flags and which options take a value. A handler refuses bad
 * input through Usage on err, and reports a failed printer exchange as one prefixed line on err
 * with kExitFailure. Otherwise it writes its result to out and returns kExitSuccess.
 */
#include "cli/commands.h"

#include <unistd.h>

#include <fstream>
#include <ostream>
#include <sstream>

#include "cli/arguments.h"
#include "cli/discover_command.h"
#include "cli/fleet.h"
#include "cli/logo_command.h"
#include "cli/network_query.h"
#include "cli/port_target.h"
#include "cli/ports_listing.h"
#include "cli/profile.h"
#include "cli/serial_status.h"
#include "cli/setting_catalogue.h"

namespace cli {
namespace {

// Worker count for apply when --parallel is not given.
constexpr std::size_t kDefaultParallelism = 16;
// Upper bound handed to Number for --parallel; the refusal text below says 256, so both must
// change together.
constexpr std::size_t kMaxParallelism = 256;
// Reads the whole file in binary mode so the bytes pass unchanged. It returns false only when the
// open fails, and then text is left untouched.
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

// Writes one tab-separated line per setting: name, caption, then either the value hint (when there
// are no choices) or the choices joined by " | ". For example, choices {a, b, c} give "a | b | c".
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

// Only --json is accepted. A splitting error takes precedence over the complaint about extra
// positional words.
int RunPorts(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  const Words words = SplitWords(arguments, 1, {"--json"}, {});
  if (!words.error.empty() || !words.positional.empty()) {
    return Usage(err, words.error.empty() ? "ports takes no further words" : words.error);
  }
  out << ListPorts(words.Has("--json"));
  return kExitSuccess;
}

int RunSend(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  // --list is checked before the positional count, so "send --list" needs no SETTING or VALUE.
  const Words words = SplitWords(arguments, 1, {"--dry-run", "--list"}, {"--port", "--baud"});
  if (!words.error.empty()) {
    return Usage(err, words.error);
  }
  if (words.Has("--list")) {
    ListSettings(out);
    return kExitSuccess;
  }
  if (words.positional.size() != 2) {
    return Usage(err, "send needs a SETTING and its VALUE");
  }
  // A null result means the name matches no entry of the catalogue.
  const Setting* setting = FindSetting(words.positional[0]);
  if (setting == nullptr) {
    return Usage(err, "unknown setting \"" + words.positional[0] +
                          "\" (printer-setting send --list shows them)");
  }
  // BuildSetting turns the VALUE text into the bytes to send, or gives an error text that is
  // reported as a usage error.
  const Built built = BuildSetting(*setting, words.positional[1]);
  if (!built.error.empty()) {
    return Usage(err, built.error);
  }
  return Deliver("send", words, built.bytes, out, err);
}

int RunQueryNetwork(const std::vector<std::string>& arguments, std::ostream& out,
                    std::ostream& err) {
  const Words words = SplitWords(arguments, 1, {}, {"--port"});
  if (!words.error.empty()) {
    return Usage(err, words.error);
  }
  const auto port = words.options.find("--port");
  // A missing --port and an unparsable one both leave target empty, so the single check below
  // covers both.
  const auto target = port == words.options.end() ? std::nullopt : ParsePort(port->second, 0);
  // Only a TCP target is accepted; a serial, USB or parallel port gets the same usage message.
  if (!words.positional.empty() || !target || target->kind != PortTarget::Kind::Tcp) {
    return Usage(err, "query-network needs --port tcp:HOST[:PORT]");
  }
  // A failed query is a runtime failure rather than a usage error: the message is prefixed and the
  // exit status is kExitFailure.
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
  // A baud of 0 from BaudOption is treated as refused: the target stays empty and the usage
  // message with the allowed range is shown.
  const std::size_t baud = BaudOption(words);
  const auto target = port == words.options.end() || baud == 0
                          ? std::nullopt
                          : ParsePort(port->second, static_cast<int>(baud));
  // Only a serial target is accepted for status.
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
  // A result of 0 from Number is taken as refusal by the check below.
  const std::size_t parallelism = parallelText == words.options.end()
                                      ? kDefaultParallelism
                                      : Number(parallelText->second, 1, kMaxParallelism);
  if (parallelism == 0) {
    return Usage(err, "--parallel expects a number from 1 to 256");
  }
  std::string profileText;
  std::string hostsText;
  // Both files are read, and both parsed, before anything is sent, so any read or parse failure
  // stops the run with no printer touched.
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
  // Progress is drawn only when standard error is a terminal, so redirected output gets no
  // carriage-return lines.
  const bool terminal = isatty(STDERR_FILENO) == 1;
  const auto results =
      SendToFleet(hosts.ports, profile.bytes, parallelism, [&err, terminal](auto done, auto total) {
        if (terminal) {
          err << "\r" << done << "/" << total << " printers done" << std::flush;
        }
      });
  // Ends the progress line so the results start on a fresh line.
  if (terminal) {
    err << "\n";
  }
  std::size_t failed = 0;
  // One line per printer in the order of the results, each "ok" or "FAILED: " with the reason. A
  // failure is any non-empty error.
  for (const PrinterResult& result : results) {
    out << result.port << "\t" << (result.error.empty() ? "ok" : "FAILED: " + result.error) << "\n";
    failed += result.error.empty() ? 0 : 1;
  }
  // Summary, for example 10 results with 2 failed gives "8 of 10 printers configured (...)".
  out << results.size() - failed << " of " << results.size() << " printers configured ("
      << profile.settings << " settings, " << profile.bytes.size() << " bytes each)\n";
  // A single failed printer makes the whole run exit with kExitFailure.
  return failed == 0 ? kExitSuccess : kExitFailure;
}

}  // namespace

int Run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  // An empty argument list is a usage error rather than help.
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
  if (command == "discover") {
    return RunDiscover(arguments, out, err);
  }
  if (command == "logo") {
    return RunLogo(arguments, out, err);
  }
  // Help in any of its three spellings goes to out and succeeds; an unknown word is a usage error
  // naming it.
  if (command == "--help" || command == "-h" || command == "help") {
    out << UsageText();
    return kExitSuccess;
  }
  return Usage(err, "unknown command \"" + command + "\"");
}

}  // namespace cli
