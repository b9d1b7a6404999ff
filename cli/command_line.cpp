/*
 * Parses the command line with CLI11 into one Request and runs the chosen command. CommandLine
 * builds the grammar, binding each option to a Request field, and Chosen reads back the subcommand
 * path the parse took. Run first checks the command words against the subcommand tree, then
 * parses, then hands the path to Dispatch. Parse errors and UsageErrors thrown by a command both
 * go through one refusal that names the problem, points at that command's help and returns
 * kExitUsage, while help and version requests go to CLI11's own exit.
 */
#include <CLI/CLI.hpp>

#include <algorithm>
#include <ostream>

#include "cli/commands.h"
#include "cli/usage_error.h"

namespace cli {
namespace {

constexpr const char* kPortHelp =
    "usb, COMn, lpt1, lpt2 or tcp:HOST[:PORT] (an IPv4 address, port 9100 unless given)";

// The command line's grammar; `request` receives what it gives.
class CommandLine {
 public:
  // Options write straight into the Request by reference, so the Request must outlive the parse
  // and be read only after it.
  explicit CommandLine(Request& request)
      : app_(
            "Sends the thermal printer setting tools' commands from the command line, to one "
            "printer or to a fleet.",
            "printer-setting") {
    app_.set_version_flag("--version", std::string(PRINTER_TOOLS_VERSION));
    // A bare "printer-setting" with no command is a parse error.
    app_.require_subcommand(1);
    app_.footer(
        "Exit status: 0 when every byte went out, 1 when something did not, 2 when the command "
        "line or an input file was refused. \"printer-setting COMMAND --help\" shows a "
        "command's options; man printer-setting(1) the rest.");

    CLI::App* ports = app_.add_subcommand("ports", "List the ports of this computer.");
    JsonFlag(ports, request);

    CLI::App* send = app_.add_subcommand("send", "Send one setting to a printer.");
    send->add_option("SETTING", request.setting, "The setting (send --list shows them).");
    send->add_option("VALUE", request.value, "Its value.");
    send->add_flag("--list", request.list, "List the settings and their values.");
    Sending(send, request);

    CLI::App* logo = app_.add_subcommand("logo", "Download, print or clear the NV logo.");
    // "logo" alone is refused; one of download, print or clear must follow.
    logo->require_subcommand(1);
    CLI::App* download = logo->add_subcommand("download", "Download a picture as the NV logo.");
    download->add_option("PICTURE", request.picture, "A 1-, 8- or 24-bit BMP file.")->required();
    download->add_option("--paper", request.paper, "POS58 or POS80 (default POS58).");
    Sending(download, request);
    CLI::App* print = logo->add_subcommand("print", "Print the NV logo.");
    print->add_option("--size", request.size,
                      "normal, double-width, double-height or double-width-height.");
    Sending(print, request);
    Sending(logo->add_subcommand("clear", "Clear the NV logo."), request);

    CLI::App* apply =
        app_.add_subcommand("apply", "Send a profile of settings to one printer or to many.");
    apply
        ->add_option("PROFILE", request.profile,
                     "NAME = VALUE lines or a JSON array (- reads "
                     "standard input).")
        ->required();
    apply->add_option("--hosts", request.hosts,
                      "One printer a line, with its own SETTING=VALUE words (- reads standard "
                      "input).");
    // A value outside 1 to 256 fails the parse and ends in Run's refusal.
    apply->add_option("--parallel", request.parallel, "Printers at a time (1 to 256, default 16).")
        ->check(CLI::Range(1, 256));
    Sending(apply, request);

    CLI::App* status = app_.add_subcommand("status", "Read a serial printer's status byte.");
    PortAndBaud(status, request);
    JsonFlag(status, request);

    CLI::App* network = app_.add_subcommand(
        "query-network", "Read a network printer's address, mask, gateway and MAC.");
    network->add_option("--port", request.port, "tcp:HOST[:PORT]");
    JsonFlag(network, request);

    CLI::App* discover =
        app_.add_subcommand("discover", "Find network printers by UDP broadcast on port 6001.");
    // Fractional seconds are allowed, from 0.1 to 62.
    discover->add_option("--wait", request.wait, "Seconds to listen (0.1 to 62, default 3).")
        ->check(CLI::Range(0.1, 62.0));
    JsonFlag(discover, request);
  }

  CLI::App& app() { return app_; }

  // The command as typed ("logo print"), from the subcommands the parse chose.
  std::string Chosen() const {
    std::string words;
    // Follows the first chosen subcommand at each level until there is none: "logo print --size
    // normal" gives "logo print". With no subcommand chosen the result is empty.
    for (const CLI::App* app = &app_; !app->get_subcommands().empty();) {
      app = app->get_subcommands().front();
      words += (words.empty() ? "" : " ") + app->get_name();
    }
    return words;
  }

 private:
  static void JsonFlag(CLI::App* command, Request& request) {
    command->add_flag("--json", request.json, "Write one JSON document on standard output.");
  }

  static void PortAndBaud(CLI::App* command, Request& request) {
    command->add_option("--port", request.port, kPortHelp);
    command->add_option("--baud", request.baud, "Serial line speed (1200 to 921600, default 9600).")
        ->check(CLI::Range(1200, 921600));
  }

  // Port, baud, dry-run and JSON together, shared by send, each logo subcommand and apply.
  static void Sending(CLI::App* command, Request& request) {
    PortAndBaud(command, request);
    command->add_flag("--dry-run", request.dryRun, "Show the bytes instead of sending them.");
    JsonFlag(command, request);
  }

  CLI::App app_;
};

// Anything not matched falls through to RunDiscover; with one top-level command required, the only
// name left after a good parse is "discover".
int Dispatch(const std::string& command, const Request& request, std::ostream& out,
             std::ostream& err) {
  if (command == "ports") {
    return RunPorts(request, out);
  }
  if (command == "send") {
    return RunSend(request, out, err);
  }
  if (command.rfind("logo ", 0) == 0) {
    // "logo download" passes "download" on, the five characters of "logo " cut off.
    return RunLogo(command.substr(5), request, out, err);
  }
  if (command == "apply") {
    return RunApply(request, out, err);
  }
  if (command == "status") {
    return RunStatus(request, out, err);
  }
  if (command == "query-network") {
    return RunQueryNetwork(request, out, err);
  }
  return RunDiscover(request, out, err);
}

}  // namespace

int Run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  Request request;
  CommandLine line(request);
  // CLI11 skips the first entry as the program name; the pointers stay valid while `arguments`
  // lives.
  std::vector<const char*> argv{"printer-setting"};
  for (const std::string& argument : arguments) {
    argv.push_back(argument.c_str());
  }
  // Prints, say, `printer-setting: unknown command "lgo" ("printer-setting --help" shows the
  // usage)`, adding the blank only when a command was chosen.
  const auto refuse = [&err, &line](const std::string& why) {
    const std::string command = line.Chosen();
    err << "printer-setting: " << why << " (\"printer-setting " << command
        << (command.empty() ? "" : " ") << "--help\" shows the usage)\n";
    return kExitUsage;
  };
  // A word where a command must come has to name one (CLI11 would only say that one is missing).
  const CLI::App* level = &line.app();
  // Walks one level down per word while the level has subcommands and stops at the first word
  // starting with "-", so positional values under a leaf such as send are left to the parse. "logo
  // prnt" is refused here.
  for (const std::string& word : arguments) {
    const auto commands = level->get_subcommands([](const CLI::App*) { return true; });
    if (commands.empty() || word.rfind('-', 0) == 0) {
      break;
    }
    const auto named = std::find_if(commands.begin(), commands.end(),
                                    [&word](const CLI::App* c) { return c->get_name() == word; });
    if (named == commands.end()) {
      return refuse("unknown command \"" + word + "\"");
    }
    level = *named;
  }
  try {
    line.app().parse(static_cast<int>(argv.size()), argv.data());
  } catch (const CLI::CallForHelp& help) {
    return line.app().exit(help, out, err);
  } catch (const CLI::CallForVersion& version) {
    return line.app().exit(version, out, err);
  } catch (const CLI::ParseError& error) {
    return refuse(error.what());
  }
  // A command's own UsageError, such as apply's checks, ends the same way as a parse error.
  try {
    return Dispatch(line.Chosen(), request, out, err);
  } catch (const UsageError& error) {
    return refuse(error.what());
  }
}

}  // namespace cli
