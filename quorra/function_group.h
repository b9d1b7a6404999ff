#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "quorra/outcome.h"

namespace quorra {

// One button of the print-function group: its id, the list beside it (0: none), the list's
// entries in order and the entry selected at start.
struct FunctionButton {
  int button;
  int list;
  std::span<const std::string_view> entries;
  std::size_t defaultEntry;
};

// The nine buttons, in the order of the group.
std::span<const FunctionButton> FunctionButtons();

// The bytes of a function button for the text its list shows (ignored for the buttons without
// a list). The values are the receipt and label command tables' own; a text the list does not
// offer gets this program's fallback. An unknown button id gives an empty sequence.
Bytes FunctionCommand(int button, std::string_view listText);

}  // namespace quorra
