#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <vector>

#include "olvast/messengers/messenger.h"

namespace olvasttest {

// A messenger for logic tests: records each write, answers each with the next queued result (0
// when none is queued), and serves reads from a queue of reply bytes.
class RecordingMessenger : public olvast::messengers::Messenger {
 public:
  int write(const std::uint8_t* data, int length) override {
    writes.emplace_back(data, data + std::max(length, 0));
    if (writeResults.empty()) {
      return olvast::messengers::kDone;
    }
    const int result = writeResults.front();
    writeResults.pop_front();
    return result;
  }

  int flush() override {
    ++flushes;
    return flushResult;
  }

  int read(std::uint8_t* buffer, int length) override {
    if (static_cast<int>(reply.size()) < length) {
      return olvast::messengers::kFailed;
    }
    std::copy_n(reply.begin(), length, buffer);
    reply.erase(reply.begin(), reply.begin() + length);
    return olvast::messengers::kDone;
  }

  std::vector<std::vector<std::uint8_t>> writes;
  std::deque<int> writeResults;
  std::vector<std::uint8_t> reply;
  int flushes = 0;
  int flushResult = olvast::messengers::kDone;
};

}  // namespace olvasttest
