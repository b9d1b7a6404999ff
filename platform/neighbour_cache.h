#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// The computer's table of the hardware addresses it learnt for the IPv4 addresses on its
// networks. After a printer's MAC address changed, the old entry would keep sending it frames
// nobody takes until it expires, so the program asks the system to forget it.
class NeighbourCache {
 public:
  virtual ~NeighbourCache() = default;
  // Forgets what is known for the address (host order, first field in the most significant
  // byte). Best effort: nothing is reported.
  virtual void Forget(std::uint32_t address) = 0;
};

// Forgets by running "ip neigh flush to A.B.C.D" directly, without a shell, with its output
// discarded. The command needs administrator rights; without them, or when no `ip` program is
// present, the entry simply expires later.
class IpNeighbourFlush final : public NeighbourCache {
 public:
  enum class Result { NoProgram, Ran, Failed };

  // Where `ip` is looked for, in order: the directories of PATH, then the usual system ones.
  static std::vector<std::string> DefaultSearchDirs();

  explicit IpNeighbourFlush(std::vector<std::string> searchDirs = DefaultSearchDirs(),
                            std::chrono::milliseconds wait = std::chrono::seconds(2));

  void Forget(std::uint32_t address) override { Run(address); }

  // Runs the command and waits for it at most `wait` (then ends it). NoProgram: no executable
  // `ip` in the search directories, nothing was started. Failed: it could not be started or had
  // to be ended.
  Result Run(std::uint32_t address) const;

  // The program that would run; empty when there is none.
  std::string ProgramPath() const;

 private:
  std::vector<std::string> searchDirs_;
  std::chrono::milliseconds wait_;
};

// Records the addresses instead of touching the system's table.
class RecordingNeighbourCache final : public NeighbourCache {
 public:
  void Forget(std::uint32_t address) override { forgotten.push_back(address); }
  std::vector<std::uint32_t> forgotten;
};

// "A.B.C.D" for an address in host order.
std::string DottedAddress(std::uint32_t address);

}  // namespace platform
