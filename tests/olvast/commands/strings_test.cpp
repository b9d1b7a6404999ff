/*
 * Checks the program's string table: the 75 code page entries and the about menu item read by id.
 * It also checks the parser that turns lines of an id, a tab and quoted text into the table.
 */
#include <gtest/gtest.h>

#include "olvast/commands/code_pages.h"
#include "olvast/texts/string_table.h"

namespace {

using olvast::texts::OlvastString;
using olvast::texts::ParseStringTable;

// The code page list comes from the string table: 75 entries, stored with their trailing blanks.
TEST(OlvastStrings, CodePageListAndMenuItem) {
  using olvast::commands::kCodePageCount;
  using olvast::commands::kFirstCodePageString;
  for (int i = 0; i < kCodePageCount; ++i) {
    EXPECT_FALSE(OlvastString(kFirstCodePageString + i).empty()) << i;
  }
  // The slot right after the list is empty, so the count reaches exactly to the end of the list.
  EXPECT_TRUE(OlvastString(kFirstCodePageString + kCodePageCount).empty());
  EXPECT_EQ(OlvastString(135), "OEM437(Std.Europe)(1)");
  EXPECT_EQ(OlvastString(146), "WPC1252               ");
  EXPECT_EQ(OlvastString(193), "PC3848(Brazil-ABICOMP)");
  // 135 holds the window's default entry text, and 202 lies 67 past it, like the window's item 67.
  EXPECT_EQ(OlvastString(202), "(Thai)                ");
  EXPECT_EQ(OlvastString(209), "(Thai2)               ");
  EXPECT_EQ(OlvastString(olvast::texts::kAboutMenuItem), "&About printer...");
}

TEST(OlvastStrings, ParserKeepsQuotedTextsAndSkipsTheRest) {
  const auto table = ParseStringTable(
      "# comment\n"
      "1\t\"one  \"\r\n"
      "\n"
      "2\tunquoted\n"
      "x3\t\"bad id\"\n"
      "4\t\"\"\n"
      "5\t\"a\tb\"\n"
      "1\t\"later wins\"");
  // Ids 1, 4 and 5 are kept. The comment, the blank line, the unquoted text and the bad id are
  // dropped, and a repeated id keeps its last text.
  EXPECT_EQ(table.size(), 3u);
  EXPECT_EQ(table.at(1), "later wins");
  EXPECT_EQ(table.at(4), "");
  EXPECT_EQ(table.at(5), "a\tb");
}

}  // namespace
