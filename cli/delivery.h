#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "cli/profile.h"

namespace cli {

// Where the bytes of `send`, `logo` and `apply --port` go, and how the result is shown.
struct Delivery {
  std::string command;  // as typed: "send", "logo print", ...
  std::string port;     // empty with dryRun
  int baud = 9600;
  bool dryRun = false;
  bool json = false;
};

// Sends the settings' bytes to the one port (a serial port at the baud rate), or, for a dry
// run, shows them: in hexadecimal on a line, or with json the document of the send. A failure
// is one line (and its details) on standard error. Returns the exit status; a port that is no
// port is a UsageError.
int Deliver(const Delivery& delivery, const std::vector<ProfileSetting>& settings,
            std::ostream& out, std::ostream& err);

}  // namespace cli
