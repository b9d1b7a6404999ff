#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace cli {

// printer-setting logo download|print|clear: the three buttons of the NV logo dialog, with the
// same bytes for the same picture and choices. Returns the exit status.
int RunLogo(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace cli
