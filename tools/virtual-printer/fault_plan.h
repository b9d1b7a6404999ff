#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace virtual_printer {

// Printer failures staged for failure tests: once a number of bytes has been received (on all
// channels together) the printer stops reading, like a stalled printer whose buffers fill up,
// or it closes every channel and listener, like a printer switched off.
struct FaultOptions {
  std::optional<std::size_t> stallAfter;
  std::optional<std::size_t> hangUpAfter;
};

// True for the command-line options that stage a failure.
bool IsFaultOption(const std::string& name);
// Takes the value of such an option; false with a message when it is not a byte count.
bool ParseFaultOption(const std::string& name, const std::string& value, FaultOptions& faults,
                      std::string& error);
// The part of --help that describes them.
std::string FaultUsage();

enum class FaultState { Serving, Stalled, HungUp };

// Decides, from the bytes received so far, whether the printer still serves its channels.
class FaultPlan {
 public:
  explicit FaultPlan(const FaultOptions& options) : options_(options) {}

  // The state after `received` bytes. `note` gets a line for the log when the state has just
  // changed, and is left alone otherwise.
  FaultState Update(std::size_t received, std::string& note);

 private:
  const FaultOptions& options_;
  FaultState state_ = FaultState::Serving;
};

}  // namespace virtual_printer
