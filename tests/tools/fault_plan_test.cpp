/*
 * Checks that ParseOptions reads --stall-after and --hang-up-after as byte counts into
 * FaultOptions. It also checks that FaultPlan::Update turns a running total of received bytes into
 * a serving, stalled or hung-up state. In each case a note is expected only on the call where the
 * state changes.
 */
#include "tools/virtual-printer/fault_plan.h"

#include <gtest/gtest.h>

#include "tools/virtual-printer/options.h"

namespace virtual_printer {
namespace {

TEST(FaultOptions, ReadByteCountsAndRefuseAnythingElse) {
  const ParseResult parsed =
      ParseOptions({"--serial", "--stall-after", "8192", "--hang-up-after", "0"});
  ASSERT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.options.faults.stallAfter, 8192u);
  EXPECT_EQ(parsed.options.faults.hangUpAfter, 0u);
  // Without the option the count stays unset, which differs from the 0 accepted for
  // --hang-up-after.
  EXPECT_FALSE(ParseOptions({"--serial"}).options.faults.stallAfter.has_value());

  // Rejects an empty value, a sign, a suffix, hex and a value too large to hold.
  for (const char* bad : {"", "-1", "12k", "0x10", "99999999999999999999999"}) {
    const ParseResult refused = ParseOptions({"--serial", "--stall-after", bad});
    EXPECT_NE(refused.error.find("--stall-after expects a number of bytes"), std::string::npos)
        << bad << ": " << refused.error;
  }
  EXPECT_NE(ParseOptions({"--serial", "--hang-up-after"}).error.find("needs a value"),
            std::string::npos);
  const std::string usage = UsageText();
  EXPECT_NE(usage.find("--stall-after N"), std::string::npos);
  EXPECT_NE(usage.find("--hang-up-after N"), std::string::npos);
}

TEST(FaultPlan, StallsOrHangsUpOnceTheCountIsReached) {
  struct Step {
    std::size_t received;
    FaultState state;
    bool noted;
  };
  struct Case {
    FaultOptions options;
    std::vector<Step> steps;
  };
  // Counts act as thresholds that are reached at equality, so 100 stalls at exactly 100 and 120
  // hangs up past 100. Each received value is the running total passed to Update, not an
  // increment.
  const Case cases[] = {
      {{}, {{0, FaultState::Serving, false}, {1 << 30, FaultState::Serving, false}}},
      {{100, std::nullopt},
       {{99, FaultState::Serving, false},
        {100, FaultState::Stalled, true},
        {500, FaultState::Stalled, false}}},
      {{std::nullopt, 100},
       {{50, FaultState::Serving, false},
        {120, FaultState::HungUp, true},
        {130, FaultState::HungUp, false}}},
      // A hang-up still comes after a stall (bytes read before the stall may reach it).
      {{10, 20},
       {{10, FaultState::Stalled, true},
        {15, FaultState::Stalled, false},
        {25, FaultState::HungUp, true}}},
  };
  for (const Case& c : cases) {
    FaultPlan plan(c.options);
    for (const Step& step : c.steps) {
      std::string note;
      EXPECT_EQ(plan.Update(step.received, note), step.state) << step.received;
      EXPECT_EQ(!note.empty(), step.noted) << step.received << ": " << note;
    }
  }
}

}  // namespace
}  // namespace virtual_printer
