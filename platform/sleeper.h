#pragma once

#include <chrono>
#include <mutex>
#include <vector>

namespace platform {

// The fixed pauses of the programs (after a send, while a button is blocked) go through this
// service, so tests record them instead of waiting.
class Sleeper {
 public:
  virtual ~Sleeper() = default;
  virtual void Sleep(std::chrono::milliseconds duration) = 0;
};

// Blocks the calling thread; usable from any thread.
class ThreadSleeper final : public Sleeper {
 public:
  void Sleep(std::chrono::milliseconds duration) override;
};

// Records each requested pause and returns at once. Pauses may be recorded from any thread (an
// upgrade pauses on its worker); read `pauses` once those threads are done.
class RecordingSleeper final : public Sleeper {
 public:
  void Sleep(std::chrono::milliseconds duration) override {
    const std::lock_guard lock(mutex_);
    pauses.push_back(duration);
  }
  std::vector<std::chrono::milliseconds> pauses;

 private:
  std::mutex mutex_;
};

}  // namespace platform
