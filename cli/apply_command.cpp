// apply: a profile of settings to one printer (--port) or to every printer of a hosts file.
#include <unistd.h>

#include <ostream>

#include "cli/commands.h"
#include "cli/delivery.h"
#include "cli/fleet.h"
#include "cli/hosts.h"
#include "cli/input_file.h"
#include "cli/report.h"
#include "cli/usage_error.h"

namespace cli {
namespace {

Profile LoadProfile(const std::string& path) {
  const InputFile file = ReadInputFile(path, kMaxProfileBytes, "profile");
  if (!file.error.empty()) {
    throw UsageError(file.error);
  }
  Profile profile = ReadProfile(file.text);
  if (!profile.error.empty()) {
    throw UsageError((path == "-" ? std::string("standard input") : path) + ": " + profile.error);
  }
  return profile;
}

// Same steps as LoadProfile with the hosts limit and reader; the parsed entries are moved out, not
// copied.
std::vector<HostEntry> LoadHosts(const std::string& path) {
  const InputFile file = ReadInputFile(path, kMaxHostsBytes, "hosts file");
  if (!file.error.empty()) {
    throw UsageError(file.error);
  }
  HostList hosts = ReadHosts(file.text);
  if (!hosts.error.empty()) {
    throw UsageError((path == "-" ? std::string("standard input") : path) + ": " + hosts.error);
  }
  return std::move(hosts.hosts);
}

// The failure without the port it starts with, for a line that names the port already.
std::string WithoutPort(const std::string& port, const std::string& message) {
  const std::string prefix = port + ": ";
  return message.rfind(prefix, 0) == 0 ? message.substr(prefix.size()) : message;
}

// Plural by count: 1 gives "1 setting", 0 or 2 give "0 settings" or "2 settings".
std::string Counted(std::size_t count, const char* noun) {
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

}  // namespace

int RunApply(const Request& request, std::ostream& out, std::ostream& err) {
  // Exactly one of the two must be given; equal emptiness means both or neither.
  if (request.hosts.empty() == request.port.empty()) {
    throw UsageError("apply needs either --hosts FILE or --port PORT");
  }
  // Both would read the one standard input, so the second reader would find it already consumed.
  if (request.profile == "-" && request.hosts == "-") {
    throw UsageError("the profile and the hosts file cannot both be standard input");
  }
  const Profile profile = LoadProfile(request.profile);
  // With one port the hosts file is never read, and Deliver handles dry-run and JSON for that
  // printer.
  if (!request.port.empty()) {
    return Deliver(Delivery{"apply", request.port, request.baud, request.dryRun, request.json},
                   profile.settings, out, err);
  }
  const std::vector<HostEntry> hosts = LoadHosts(request.hosts);
  // The fleet is refused before anything is sent when CheckFleet returns a reason.
  if (const std::string refusal = CheckFleet(profile, hosts); !refusal.empty()) {
    throw UsageError(refusal);
  }
  std::vector<PrinterReport> printers;
  printers.reserve(hosts.size());
  for (const HostEntry& host : hosts) {
    // The profile's settings come first and the host's own words are appended after them, so each
    // printer's bytes can differ.
    PrinterReport printer{host.port, profile.settings, false, std::nullopt};
    printer.settings.insert(printer.settings.end(), host.own.begin(), host.own.end());
    printers.push_back(std::move(printer));
  }
  if (!request.dryRun) {
    // Progress is drawn only on a terminal; "\r" rewrites the same line, and the newline after the
    // send ends it.
    const bool terminal = isatty(STDERR_FILENO) == 1;
    std::vector<FleetPrinter> fleet;
    for (const PrinterReport& printer : printers) {
      fleet.push_back({printer.port, printer.Bytes()});
    }
    const auto failures = SendToFleet(
        fleet, request.parallel, request.baud, [&err, terminal](std::size_t done, std::size_t all) {
          if (terminal) {
            err << "\r" << done << "/" << all << " printers done" << std::flush;
          }
        });
    if (terminal) {
      err << "\n";
    }
    // Relies on SendToFleet giving one entry per fleet printer in the order built above; an empty
    // entry means that printer got every byte.
    for (std::size_t i = 0; i < printers.size(); ++i) {
      printers[i].delivered = failures[i].empty();
      if (!failures[i].empty()) {
        printers[i].error = FailureFrom(failures[i]);
      }
    }
  }
  // In a dry run no error is ever set, so failed stays 0 and the exit status is success.
  std::size_t failed = 0;
  for (const PrinterReport& printer : printers) {
    failed += printer.error ? 1 : 0;
    if (request.json) {
      continue;
    }
    out << printer.port << "\t";
    if (request.dryRun) {
      out << HexText(printer.Bytes()) << "\n";
    } else if (printer.error) {
      out << "FAILED: " << WithoutPort(printer.port, printer.error->message) << "\n";
    } else {
      out << "ok\n";
    }
  }
  if (request.json) {
    WriteJson(out, SendDocument("apply", request.dryRun, printers, profile.settings.size()));
  }
  // Counts only the shared profile, not a host's own words: 3 settings encoding to 12 bytes give
  // "3 settings, 12 bytes each".
  const std::string each = Counted(profile.settings.size(), "setting") + ", " +
                           Counted(profile.Bytes().size(), "byte") + " each";
  if (request.dryRun) {
    err << Counted(printers.size(), "printer") << " would be configured (" << each << ")\n";
  } else {
    // 10 printers with 2 failures print "8 of 10 printers configured (...)".
    err << printers.size() - failed << " of " << Counted(printers.size(), "printer")
        << " configured (" << each << ")\n";
  }
  return failed == 0 ? kExitSuccess : kExitFailure;
}

}  // namespace cli
