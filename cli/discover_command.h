#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace cli {

// printer-setting discover [--wait SECONDS] [--json]: the UDP search of the discovery page,
// listening SECONDS (3 unless given, 0.1 to 62), then the printers that answered as a table or
// as a JSON array. Returns the exit status.
int RunDiscover(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace cli
