#include "cli/fleet.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

#include "cli/port_target.h"

namespace cli {

std::vector<PrinterResult> SendToFleet(
    const std::vector<std::string>& ports, const protocol::Bytes& bytes, std::size_t parallelism,
    const std::function<void(std::size_t, std::size_t)>& progress) {
  std::vector<PrinterResult> results(ports.size());
  std::atomic<std::size_t> next{0};
  std::mutex progressLock;
  std::size_t done = 0;
  auto work = [&] {
    for (std::size_t i = next++; i < ports.size(); i = next++) {
      results[i].port = ports[i];
      const auto target = ParsePort(ports[i], 0);
      results[i].error = target ? SendToPort(*target, bytes) : ports[i] + ": not a port";
      const std::lock_guard lock(progressLock);
      progress(++done, ports.size());
    }
  };
  std::vector<std::jthread> workers;
  const std::size_t count =
      std::clamp<std::size_t>(parallelism, 1, std::max<std::size_t>(ports.size(), 1));
  for (std::size_t i = 0; i < count; ++i) {
    workers.emplace_back(work);
  }
  workers.clear();  // joins every worker before the results are handed out
  return results;
}

}  // namespace cli
