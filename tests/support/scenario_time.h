#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>

namespace testsupport {

// How long `action` took.
template <typename Action>
std::chrono::microseconds TimeOf(Action&& action) {
  const auto start = std::chrono::steady_clock::now();
  action();
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                               start);
}

// Checks that a fault scenario ended within its bound, and prints the time it took beside the
// bound (also as a property of the test in its XML report), so both can be quoted.
inline void ExpectWithinBound(const std::string& scenario, std::chrono::microseconds took,
                              std::chrono::milliseconds bound) {
  char figures[64];
  std::snprintf(figures, sizeof figures, "%.1f ms (bound %lld ms)",
                static_cast<double>(took.count()) / 1000.0, static_cast<long long>(bound.count()));
  std::cout << "[ scenario ] " << scenario << ": " << figures << std::endl;
  ::testing::Test::RecordProperty(scenario, figures);
  EXPECT_LT(took, bound) << scenario;
}

}  // namespace testsupport
