#include "olvast/commands/code_pages.h"

namespace olvast::commands {
namespace {

// The list runs in groups of entries whose codes follow each other; between the groups the
// codes jump (11 to 15, 26 and 33 to 49 are never sent), and the first Thai entry has 255.
struct CodePageGroup {
  int firstIndex;
  int lastIndex;
  int firstCode;
};

constexpr CodePageGroup kGroups[] = {
    {0, 10, 0},     // "OEM437(Std.Europe)(1)" .. "(Iran)"
    {11, 20, 16},   // "WPC1252" .. "WPC1257"
    {21, 26, 27},   // "(Vietnam)" .. "WPC1255(Israel)"
    {27, 66, 50},   // "OEM437(Std.Europe)(2)" .. "PC3041(Maltese)"
    {67, 67, 255},  // "(Thai)"
    {68, 74, 90},   // "WPC1253(Greek)" .. "(Thai2)"
};

}  // namespace

std::optional<int> CodePageCode(int index) {
  for (const CodePageGroup& group : kGroups) {
    if (index >= group.firstIndex && index <= group.lastIndex) {
      return group.firstCode + (index - group.firstIndex);
    }
  }
  return std::nullopt;
}

}  // namespace olvast::commands
