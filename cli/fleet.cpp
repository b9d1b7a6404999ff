/*
 * Sends each fleet printer its own bytes using a pool of threads that draw printer indices from
 * one shared atomic counter. Failures land in a vector slot per printer, so the order matches the
 * input. A mutex serializes the progress callbacks.
 */
#include "cli/fleet.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

#include "cli/port_target.h"

namespace cli {

std::vector<std::string> SendToFleet(
    const std::vector<FleetPrinter>& printers, std::size_t parallelism, int baud,
    const std::function<void(std::size_t, std::size_t)>& progress) {
  std::vector<std::string> failures(printers.size());
  std::atomic<std::size_t> next{0};
  std::mutex progressLock;
  std::size_t done = 0;
  auto work = [&] {
    // The fetch-and-increment hands each index to exactly one worker. A worker stops once the
    // counter passes the last printer.
    for (std::size_t i = next++; i < printers.size(); i = next++) {
      const auto target = ParsePort(printers[i].port, baud);
      // Each slot is written by a single thread, so this write needs no lock.
      failures[i] =
          target ? SendToPort(*target, printers[i].bytes) : printers[i].port + ": not a port";
      // The lock covers both the increment of done and the callback, so the reported counts rise
      // by one per call.
      const std::lock_guard lock(progressLock);
      progress(++done, printers.size());
    }
  };
  std::vector<std::jthread> workers;
  // The thread count is clamped to between 1 and the number of printers. For example, parallelism
  // 16 with 3 printers gives 3 threads, and an empty fleet still starts one thread, which finds
  // nothing to do.
  const std::size_t count =
      std::clamp<std::size_t>(parallelism, 1, std::max<std::size_t>(printers.size(), 1));
  for (std::size_t i = 0; i < count; ++i) {
    workers.emplace_back(work);
  }
  workers.clear();  // joins every worker before the failures are handed out
  return failures;
}

}  // namespace cli
