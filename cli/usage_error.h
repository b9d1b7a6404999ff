#pragma once

#include <stdexcept>
#include <string>

namespace cli {

// Exit statuses: every byte went out; something did not go out; the command line or an input
// file was refused.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// A command line or an input the tool refuses: one line says why; nothing was sent.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace cli
