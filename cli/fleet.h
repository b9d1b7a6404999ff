#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "protocol/bytes.h"

namespace cli {

// What happened at one printer of a fleet: its port text and the failure (empty: every byte
// went out and was acknowledged).
struct PrinterResult {
  std::string port;
  std::string error;
};

// Sends `bytes` to every port, at most `parallelism` at a time (each on its own thread), and
// returns the results in the order of `ports`. `progress(done, total)` is called (from the
// worker threads, one call at a time) after each printer.
std::vector<PrinterResult> SendToFleet(
    const std::vector<std::string>& ports, const protocol::Bytes& bytes, std::size_t parallelism,
    const std::function<void(std::size_t, std::size_t)>& progress);

}  // namespace cli
