#pragma once

#include <optional>

namespace olvast::commands {

// Entries of the main dialog's default code page list (string-table entries 135 to 209).
inline constexpr int kCodePageCount = 75;
inline constexpr int kFirstCodePageString = 135;

// The code SetCodePage sends for an entry of the list; none outside 0 to 74.
std::optional<int> CodePageCode(int index);

}  // namespace olvast::commands
