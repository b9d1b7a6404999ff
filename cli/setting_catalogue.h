#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/bytes.h"

namespace cli {

// What one setting with its value sends, or why it sends nothing (the windows' message).
struct Built {
  Built() = default;
  Built(protocol::Bytes sent, std::string refusal = {})
      : bytes(std::move(sent)), error(std::move(refusal)) {}

  protocol::Bytes bytes;
  std::string error;  // non-empty: refused, nothing is sent
  std::string value;  // the value as sent: a list value in the list's own spelling
};

// One setting the tool can send: its name on the command line ("receipt.print-mode"), the
// caption the window shows beside it, the choices of its list (empty for a typed value, whose
// form `valueHint` describes) and the builder of its bytes from the shared command tables.
struct Setting {
  std::string name;
  std::string caption;
  std::vector<std::string> choices;
  std::string valueHint;
  std::function<Built(const std::string&)> build;
  // The value must differ from printer to printer (an address): a fleet gives it per printer.
  bool perPrinter = false;
};

// Every setting, grouped by family (receipt, label, Bluetooth, wired network).
const std::vector<Setting>& Settings();

// The setting of this name; nullptr when there is none.
const Setting* FindSetting(std::string_view name);

// The setting's bytes for `value`: a list setting takes only one of its choices, as the list
// shows it or, where no two choices differ only by case, in any case; anything else is refused
// with a message naming the choices. A refused typed value says the form it expects.
Built BuildSetting(const Setting& setting, const std::string& value);

}  // namespace cli
