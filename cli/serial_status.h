#pragma once

#include <string>

#include "cli/port_target.h"

namespace cli {

// The printer's one-byte status over a serial port: 10 04 01 goes out and the answer is read
// within two seconds. `status` is the byte as two hexadecimal digits; `error` names the port and
// the reason (no answer, open or write failure).
struct StatusAnswer {
  std::string status;
  std::string error;
};
StatusAnswer QueryStatus(const PortTarget& target);

}  // namespace cli
