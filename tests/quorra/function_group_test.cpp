/*
 * Tests FunctionCommand, which maps a button id and the text chosen in that button's list to a
 * fixed command, and FunctionButtons, which describes each button's list, entries and default.
 * Each offered entry gives its own last byte. A text the list does not offer, compared
 * case-sensitively as "ascii" and "Off" show, gives a per-list fallback byte. Buttons 1040 and
 * 1047 have no list and ignore the text, and an unknown id gives an empty command.
 */
#include "quorra/function_group.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace quorra {
namespace {

// button is the window control id, and text is the selection passed along with it.
struct FunctionCase {
  int button;
  std::string text;
  Bytes expected;
};

// Lets gtest print a failing parameter as the id and the quoted text instead of raw struct bytes.
void PrintTo(const FunctionCase& c, std::ostream* os) {
  *os << c.button << " \"" << c.text << "\"";
}

class FunctionCommandTest : public testing::TestWithParam<FunctionCase> {};

// Compares the whole byte vector, so a command one byte too long or too short also fails.
TEST_P(FunctionCommandTest, SendsItsBytes) {
  EXPECT_EQ(FunctionCommand(GetParam().button, GetParam().text), GetParam().expected);
}

// Every entry of every list, then each list's fallback for a text it does not offer.
INSTANTIATE_TEST_SUITE_P(
    EveryEntry, FunctionCommandTest,
    testing::Values(FunctionCase{1040, "", {0x1F, 0x11, 0x04}},
                    FunctionCase{1047, "", {0x1F, 0x1B, 0x19}},
                    FunctionCase{1041, "ASCII", {0x1B, 0x4E, 0x03, 0x00}},
                    FunctionCase{1041, "Chinese", {0x1B, 0x4E, 0x03, 0x01}},
                    FunctionCase{1043, "ON", {0x1F, 0x1B, 0x11, 0x01}},
                    FunctionCase{1043, "OFF", {0x1F, 0x1B, 0x11, 0x00}},
                    FunctionCase{1044, "ON", {0x1F, 0x1B, 0x12, 0x01}},
                    FunctionCase{1044, "OFF", {0x1F, 0x1B, 0x12, 0x00}},
                    FunctionCase{1042, "Level1_Light", {0x1B, 0x4E, 0x04, 0x01}},
                    FunctionCase{1042, "Level2_Light", {0x1B, 0x4E, 0x04, 0x02}},
                    FunctionCase{1042, "Level3_Dark", {0x1B, 0x4E, 0x04, 0x03}},
                    FunctionCase{1042, "Level4_Dark", {0x1B, 0x4E, 0x04, 0x04}},
                    FunctionCase{1045, "9600", {0x1B, 0x4E, 0x01, 0x01}},
                    FunctionCase{1045, "19200", {0x1B, 0x4E, 0x01, 0x02}},
                    FunctionCase{1045, "38400", {0x1B, 0x4E, 0x01, 0x03}},
                    FunctionCase{1045, "57600", {0x1B, 0x4E, 0x01, 0x04}},
                    FunctionCase{1045, "115200", {0x1B, 0x4E, 0x01, 0x05}},
                    FunctionCase{1045, "1200", {0x1B, 0x4E, 0x01, 0x07}},
                    FunctionCase{1048, "Font_1", {0x1F, 0x1B, 0x1F, 0xFA, 0x00}},
                    FunctionCase{1048, "Font_2", {0x1F, 0x1B, 0x1F, 0xFA, 0x01}},
                    FunctionCase{1048, "Font_3", {0x1F, 0x1B, 0x1F, 0xFA, 0x02}},
                    FunctionCase{1050, "ESC/POS", {0x1F, 0x1B, 0x1F, 0xFB, 0x00}},
                    FunctionCase{1050, "TSPL", {0x1F, 0x1B, 0x1F, 0xFB, 0x01}},
                    FunctionCase{1050, "CPCL", {0x1F, 0x1B, 0x1F, 0xFB, 0x02}}));

// The fallbacks differ from the receipt page's: print mode, buzzer and cutter fall back to 01,
// the density to 03, the serial baud to 01 (2400 and 4800 are not offered here).
INSTANTIATE_TEST_SUITE_P(
    Fallbacks, FunctionCommandTest,
    testing::Values(FunctionCase{1041, "ascii", {0x1B, 0x4E, 0x03, 0x01}},
                    FunctionCase{1043, "", {0x1F, 0x1B, 0x11, 0x01}},
                    FunctionCase{1044, "Off", {0x1F, 0x1B, 0x12, 0x01}},
                    FunctionCase{1042, "Level5", {0x1B, 0x4E, 0x04, 0x03}},
                    FunctionCase{1045, "4800", {0x1B, 0x4E, 0x01, 0x01}},
                    FunctionCase{1045, "2400", {0x1B, 0x4E, 0x01, 0x01}},
                    FunctionCase{1048, "GB18030", {0x1F, 0x1B, 0x1F, 0xFA, 0x00}},
                    FunctionCase{1048, "Font_4", {0x1F, 0x1B, 0x1F, 0xFA, 0x00}},
                    FunctionCase{1050, "ZPL", {0x1F, 0x1B, 0x1F, 0xFB, 0x00}}));

// Checks FunctionButtons in window order: each button's list control id, its entry count and the
// entry at defaultEntry. Buttons 1040 and 1047 report list 0 and no entries, so their default is
// never read. A default is not always the fallback: button 1045 defaults to "115200", but an
// unknown rate falls back to 01, the code of "9600".
TEST(FunctionButtonsTest, ListsAndDefaultsAsTheWindowShowsThem) {
  struct Expected {
    int button;
    int list;
    std::size_t entries;
    std::string_view defaultText;
  };
  const Expected expected[] = {
      {1041, 1032, 2, "ASCII"},       {1043, 1033, 2, "ON"},     {1044, 1034, 2, "ON"},
      {1042, 1035, 4, "Level3_Dark"}, {1045, 1046, 6, "115200"}, {1048, 1049, 3, "Font_1"},
      {1050, 1051, 3, "ESC/POS"},     {1040, 0, 0, ""},          {1047, 0, 0, ""},
  };
  const auto buttons = FunctionButtons();
  ASSERT_EQ(buttons.size(), std::size(expected));
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    EXPECT_EQ(buttons[i].button, expected[i].button);
    EXPECT_EQ(buttons[i].list, expected[i].list);
    // ASSERT ends the test before defaultEntry can index into a list of the wrong size.
    ASSERT_EQ(buttons[i].entries.size(), expected[i].entries) << buttons[i].button;
    if (!buttons[i].entries.empty()) {
      EXPECT_EQ(buttons[i].entries[buttons[i].defaultEntry], expected[i].defaultText);
    }
  }
}

// 1099 is not among the button ids, so the text is ignored and the command is empty.
TEST(FunctionButtonsTest, AnUnknownButtonSendsNothing) {
  EXPECT_TRUE(FunctionCommand(1099, "ON").empty());
}

}  // namespace
}  // namespace quorra
