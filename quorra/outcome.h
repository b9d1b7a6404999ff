#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "protocol/bytes.h"
#include "quorra/messages.h"

namespace quorra {

using protocol::Bytes;

// What one button press sends, or the message it shows instead. `pieces` go out in order, each
// in one write, between the same two reconnect points (on a network printer, together over one
// connection). An outcome with neither pieces nor a refusal sends nothing and shows nothing.
struct Outcome {
  std::vector<Bytes> pieces;
  std::optional<Message> refusal;
  bool clearValue = false;  // after the refusal, empty the control the value came from

  static Outcome Send(std::vector<Bytes> pieces) { return Outcome{std::move(pieces), {}, false}; }
  static Outcome Refuse(Message message, bool clearValue = false) {
    return Outcome{{}, std::move(message), clearValue};
  }
  static Outcome Nothing() { return Outcome{}; }
  bool IsRefused() const { return refusal.has_value(); }
};

}  // namespace quorra
