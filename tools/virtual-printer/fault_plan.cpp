/*
 * Parses the two failure options into FaultOptions and moves FaultPlan through Serving, Stalled
 * and HungUp as the total count of received bytes grows. The state only moves forward: HungUp is
 * final, and Stalled can still lead to HungUp.
 */
#include "tools/virtual-printer/fault_plan.h"

#include <charconv>

namespace virtual_printer {
namespace {

constexpr const char* kStallOption = "--stall-after";
constexpr const char* kHangUpOption = "--hang-up-after";

// An unset limit is never reached; a limit of 0 is reached at once, even before any byte arrives.
bool Reached(const std::optional<std::size_t>& limit, std::size_t received) {
  return limit && received >= *limit;
}

}  // namespace

bool IsFaultOption(const std::string& name) {
  return name == kStallOption || name == kHangUpOption;
}

bool ParseFaultOption(const std::string& name, const std::string& value, FaultOptions& faults,
                      std::string& error) {
  std::size_t count = 0;
  // from_chars rejects a sign, leading spaces and values too large for size_t. The end check also
  // rejects trailing text, so "12k" fails.
  const auto [end, failure] = std::from_chars(value.data(), value.data() + value.size(), count);
  if (value.empty() || failure != std::errc() || end != value.data() + value.size()) {
    error = name + " expects a number of bytes, not \"" + value + "\"";
    return false;
  }
  (name == kStallOption ? faults.stallAfter : faults.hangUpAfter) = count;
  return true;
}

std::string FaultUsage() {
  return R"(Failures (for failure tests; counts are bytes received on all channels together):
  --stall-after N      once N bytes have been received, read nothing more: senders' writes
                       stall when the buffers are full.
  --hang-up-after N    once N bytes have been received, close every connection, listener, pty
                       and FIFO: writes fail and new connections are refused.
)";
}

// The hang-up is checked first, so when one count passes both limits the state goes straight to
// HungUp. For example, with stall 100 and hang-up 200, a count of 150 gives Stalled and a later
// count of 250 gives HungUp. Counts between updates are not seen, so the note reports the count at
// the update itself.
FaultState FaultPlan::Update(std::size_t received, std::string& note) {
  FaultState next = state_;
  if (state_ != FaultState::HungUp && Reached(options_.hangUpAfter, received)) {
    next = FaultState::HungUp;
    note = "hung up after " + std::to_string(received) + " bytes: every channel closed";
  } else if (state_ == FaultState::Serving && Reached(options_.stallAfter, received)) {
    next = FaultState::Stalled;
    note = "stalled after " + std::to_string(received) + " bytes: reading nothing more";
  }
  state_ = next;
  return state_;
}

}  // namespace virtual_printer
