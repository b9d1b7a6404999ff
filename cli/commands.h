#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace cli {

// Runs the tool with its arguments (without the program name), writing results to `out` and
// messages to `err`; returns the exit status.
int Run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace cli
