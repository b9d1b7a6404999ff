#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/bytes.h"

namespace cli {

// What one setting with its value sends, or why it sends nothing (the windows' message).
struct Built {
  protocol::Bytes bytes;
  std::string error;  // non-empty: refused, nothing is sent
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
};

// Every setting, grouped by family (receipt, label, Bluetooth, wired network).
const std::vector<Setting>& Settings();

// The setting of this name; nullptr when there is none.
const Setting* FindSetting(std::string_view name);

// The setting's bytes for `value`: a list setting takes only one of its choices, exactly as the
// list shows it; anything else is refused with a message naming the choices.
Built BuildSetting(const Setting& setting, const std::string& value);

}  // namespace cli
