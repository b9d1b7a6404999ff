#pragma once

#include <map>
#include <string>
#include <string_view>

namespace olvast::texts {

// Olvast's string table (English only): texts by numeric id.
using StringTable = std::map<int, std::string>;

// Reads lines "id<TAB>"text"": the text stands between double quotes so that trailing blanks
// stay part of it. Lines starting with "#", blank lines and lines that do not have this form are
// skipped; a later line for the same id wins.
StringTable ParseStringTable(std::string_view tsv);

// The table built into the program from resources/olvast/strings.tsv.
const StringTable& OlvastStrings();

// The text of an id in the built-in table; empty for an unknown id.
const std::string& OlvastString(int id);

// Ids used by the program.
inline constexpr int kAboutMenuItem = 101;  // "&About printer..."
// What a screen reader says for controls without a caption that says it.
inline constexpr int kAddressPartName = 300;   // "IP address, part %1 of %2"
inline constexpr int kUnusedEditName = 301;    // "Not in use"
inline constexpr int kCloseDescription = 302;  // "Closes this dialog"

}  // namespace olvast::texts
