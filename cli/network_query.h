#pragma once

#include <string>

#include "cli/port_target.h"

namespace cli {

// A network printer's answer to the parameter query 10 04 13 over TCP: its address, mask and
// gateway as A.B.C.D and its MAC address as six upper-case hexadecimal pairs separated by
// colons; or `error` naming the port and the reason. Connects (3 s bound), sends the query and
// waits at most two seconds for the 18-byte answer; a printer that answers with fewer bytes is
// reported, not read as zeros.
struct QueryAnswer {
  std::string ip;
  std::string mask;
  std::string gateway;
  std::string mac;
  std::string error;
};
QueryAnswer QueryNetwork(const PortTarget& target);

// A MAC address in the one form every command writes: "02:03:04:0A:FD:09". Groups separated by
// '.', '-' or ':' are read.
std::string MacText(const std::string& groups);

}  // namespace cli
