#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace cli {

// Exit statuses: every byte went out; something did not go out; the arguments were wrong.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// Runs the tool with its arguments (without the program name), writing results to `out` and
// messages to `err`; returns the exit status.
int Run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace cli
