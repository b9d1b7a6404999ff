#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "protocol/bytes.h"

namespace protocol {

// What one button press sends, or the message it shows instead. `sends` are in order, each one
// call of the send operation. A refused press sends nothing and shows either `refusal`, a text
// held in code that is the same in both UI languages (UTF-8), or the string-table text
// `refusalTextId` in the current language with %1, %2, ... replaced by `refusalArgs` (UTF-8).
struct Outcome {
  std::vector<Bytes> sends;
  std::string_view refusal{};
  int refusalTextId = 0;
  std::vector<std::string> refusalArgs{};

  static Outcome Send(Bytes bytes) { return Outcome{{std::move(bytes)}, {}}; }
  static Outcome SendAll(std::vector<Bytes> sends) { return Outcome{std::move(sends), {}}; }
  static Outcome Refuse(std::string_view message) { return Outcome{{}, message}; }
  static Outcome RefuseWithText(int textId, std::vector<std::string> args = {}) {
    return Outcome{{}, {}, textId, std::move(args)};
  }
  bool IsRefused() const { return !refusal.empty() || refusalTextId != 0; }
};

}  // namespace protocol
