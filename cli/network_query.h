#pragma once

#include <string>

#include "cli/port_target.h"

namespace cli {

// What the network query (10 04 13) brought back from a TCP printer: its parameters as text
// ("ip 192.168.1.87\nmask ...\ngateway ...\nmac 00:1A:...\n"), or the failure naming the port.
struct QueryAnswer {
  std::string text;
  std::string error;
};

// Connects (3 s bound), sends the query and waits at most two seconds for the 18-byte answer.
// A printer that answers with fewer bytes is reported, not read as zeros.
QueryAnswer QueryNetwork(const PortTarget& target);

}  // namespace cli
