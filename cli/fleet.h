#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "protocol/bytes.h"

namespace cli {

// One printer of a fleet: its port text and the bytes it gets.
struct FleetPrinter {
  std::string port;
  protocol::Bytes bytes;
};

// Sends every printer its bytes, at most `parallelism` at a time (each on its own thread), and
// returns each printer's failure (empty: every byte went out and was taken) in the order of
// `printers`. Serial ports run at `baud`. `progress(done, total)` is called (from the worker
// threads, one call at a time) after each printer.
std::vector<std::string> SendToFleet(const std::vector<FleetPrinter>& printers,
                                     std::size_t parallelism, int baud,
                                     const std::function<void(std::size_t, std::size_t)>& progress);

}  // namespace cli
