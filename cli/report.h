#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "cli/json_text.h"
#include "cli/profile.h"

namespace cli {

// Why a printer did not get its bytes: the message names the port and what happened; the
// details name the device, the reason and the fix where the system can tell.
struct Failure {
  std::string message;
  std::string details;
};
// A failure as the port functions give it: the first line is the message, the rest details.
Failure FailureFrom(const std::string& text);

// What one printer was sent (or, for a dry run, would be sent) and how it went.
struct PrinterReport {
  std::string port;
  std::vector<ProfileSetting> settings;
  bool delivered = false;
  std::optional<Failure> error;

  protocol::Bytes Bytes() const;
};

// The JSON document of a command that sends: the command as typed, whether it was a dry run,
// each printer and the counts.
Json SendDocument(const std::string& command, bool dryRun,
                  const std::vector<PrinterReport>& printers, std::size_t settings);

// An error member: null, or {"message", "details"}.
Json FailureJson(const std::optional<Failure>& failure);

}  // namespace cli
