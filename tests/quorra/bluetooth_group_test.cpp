/*
 * Tests how the Bluetooth group turns a board, module position and version into command pieces.
 * LayoutForBoard decides which choices the window shows. The command builders then emit a header
 * piece and, for a name or PIN, a second piece with the text's bytes in the ANSI code page. Board
 * 0 takes no position byte, board 3 sends position 02, and the other boards add the chosen
 * position as 01 or 02. The baud and text tests cover fallbacks for rates the list does not offer,
 * and the byte limits that refuse a name or PIN with a Warning message.
 */
#include "quorra/bluetooth_group.h"

#include <gtest/gtest.h>

#include <string>

namespace quorra {
namespace {

using platform::AnsiCodePage;

// Copies each char of the view into one byte, which matches the code-page bytes only for ASCII
// text such as the baud strings.
Bytes Ascii(std::string_view text) {
  return Bytes(text.begin(), text.end());
}

// Builds a target from the shown entries at the given list indices; position 0 and version 1 are
// the defaults, and the legacy baud tests pass version 0 for the BT2.0 texts. The indices are cast
// and used unchecked, so they must lie inside the entry lists.
BluetoothTarget Board(int board, int position = 0, int version = 1) {
  return BluetoothTarget{board, std::string(kPositionEntries[static_cast<std::size_t>(position)]),
                         std::string(kVersionEntries[static_cast<std::size_t>(version)])};
}

// ---- Layout of the module choice by board version ----

TEST(BoardLayoutTest, LegacyShowsTheVersionAndBoardThreeTakesPositionTwo) {
  // One expected layout per board number; for board 3 both lists are hidden and positionIndex is
  // 1, which the press cases below send as position byte 02.
  struct Row {
    int board;
    bool showPosition;
    bool showVersion;
    int positionIndex;
  };
  const Row rows[] = {
      {0, false, true, 0},  {1, true, false, 0}, {2, true, false, 0},
      {3, false, false, 1}, {4, true, false, 0},
  };
  // Streaming the board number into each expectation names the failing row.
  for (const Row& row : rows) {
    const BoardLayout layout = LayoutForBoard(row.board);
    EXPECT_EQ(layout.showPosition, row.showPosition) << row.board;
    EXPECT_EQ(layout.showVersion, row.showVersion) << row.board;
    EXPECT_EQ(layout.positionIndex, row.positionIndex) << row.board;
  }
}

// ---- Every button for every board and position ----

enum class Press { Name, Pin, PinQuery, BaudQuery };

// One button press with the pieces it must produce; label becomes the generated test name, so it
// must be unique and use only letters, digits and underscores.
struct PressCase {
  const char* label;
  BluetoothTarget target;
  Press press;
  std::vector<Bytes> pieces;
};

// Runs the builder the press stands for, with the fixed texts "BT" and "1234" in Windows-1252, and
// wraps a single query command in a one-piece list so every press compares the same way.
std::vector<Bytes> PiecesOf(const PressCase& c) {
  switch (c.press) {
    case Press::Name:
      return BluetoothTextCommand(BluetoothText::Name, c.target, u"BT", AnsiCodePage::Windows1252)
          .pieces;
    case Press::Pin:
      return BluetoothTextCommand(BluetoothText::Pin, c.target, u"1234", AnsiCodePage::Windows1252)
          .pieces;
    case Press::PinQuery:
      return {BluetoothQueryCommand(BluetoothQuery::Pin, c.target)};
    case Press::BaudQuery:
      return {BluetoothQueryCommand(BluetoothQuery::Baud, c.target)};
  }
  // Reached only if press holds a value outside the enumerators; it keeps every path returning a
  // value.
  return {};
}

class BluetoothPressTest : public testing::TestWithParam<PressCase> {};

TEST_P(BluetoothPressTest, SendsItsPieces) {
  EXPECT_EQ(PiecesOf(GetParam()), GetParam().pieces);
}

// ASCII bytes of "BT" and "1234", sent as the second piece after a header whose last byte is their
// length, 02 or 04.
const Bytes kBT{0x42, 0x54};
const Bytes k1234{0x31, 0x32, 0x33, 0x34};

// Across the cases, the legacy board puts the sub-command byte right after 1F 11. Boards 1, 2 and
// 4 insert the position: Board(n, 0) gives 01 and Board(n, 1) gives 02. Queries are a single piece
// with no length byte.
INSTANTIATE_TEST_SUITE_P(
    EveryBoard, BluetoothPressTest,
    testing::Values(
        PressCase{"Board0Name", Board(0), Press::Name, {{0x1F, 0x11, 0x08, 0x02}, kBT}},
        PressCase{"Board0Pin", Board(0), Press::Pin, {{0x1F, 0x11, 0x09, 0x04}, k1234}},
        PressCase{"Board0PinQuery", Board(0), Press::PinQuery, {{0x1F, 0x11, 0x0A}}},
        PressCase{"Board0BaudQuery", Board(0), Press::BaudQuery, {{0x1F, 0x11, 0x0B}}},
        // The position list is hidden for the legacy board; what it still shows changes nothing.
        PressCase{"Board0IgnoresPosition2", Board(0, 1), Press::PinQuery, {{0x1F, 0x11, 0x0A}}},
        PressCase{
            "Board1Position1Name", Board(1, 0), Press::Name, {{0x1F, 0x11, 0x08, 0x01, 0x02}, kBT}},
        PressCase{
            "Board1Position2Name", Board(1, 1), Press::Name, {{0x1F, 0x11, 0x08, 0x02, 0x02}, kBT}},
        PressCase{
            "Board1Position1Pin", Board(1, 0), Press::Pin, {{0x1F, 0x11, 0x09, 0x01, 0x04}, k1234}},
        PressCase{
            "Board1Position1PinQuery", Board(1, 0), Press::PinQuery, {{0x1F, 0x11, 0x0A, 0x01}}},
        PressCase{
            "Board1Position2BaudQuery", Board(1, 1), Press::BaudQuery, {{0x1F, 0x11, 0x0B, 0x02}}},
        PressCase{
            "Board2Position1BaudQuery", Board(2, 0), Press::BaudQuery, {{0x1F, 0x11, 0x0B, 0x01}}},
        PressCase{
            "Board2Position2Pin", Board(2, 1), Press::Pin, {{0x1F, 0x11, 0x09, 0x02, 0x04}, k1234}},
        PressCase{"Board3PinQuery", Board(3, 1), Press::PinQuery, {{0x1F, 0x11, 0x0A, 0x02}}},
        PressCase{"Board3Name", Board(3, 1), Press::Name, {{0x1F, 0x11, 0x08, 0x02, 0x02}, kBT}},
        PressCase{
            "Board4Position1Name", Board(4, 0), Press::Name, {{0x1F, 0x11, 0x08, 0x01, 0x02}, kBT}},
        PressCase{
            "Board4Position2PinQuery", Board(4, 1), Press::PinQuery, {{0x1F, 0x11, 0x0A, 0x02}}}),
    [](const auto& info) { return std::string(info.param.label); });

// ---- Baud rate: codes for the position form, texts for the legacy board ----

struct BaudCase {
  std::string text;
  std::uint8_t code;     // position form
  std::string bt40Text;  // legacy board, "BT4.0"
  std::string bt20Text;  // legacy board, "BT2.0"
};

class BluetoothBaudTest : public testing::TestWithParam<BaudCase> {};

// Position-form boards send one piece ending in the rate's code; both positions are checked, so
// the code does not depend on the position byte.
TEST_P(BluetoothBaudTest, PositionFormSendsTheCode) {
  const BaudCase& c = GetParam();
  EXPECT_EQ(BluetoothBaudCommand(Board(1, 0), c.text).pieces,
            (std::vector<Bytes>{{0x1F, 0x11, 0x0C, 0x01, c.code}}));
  EXPECT_EQ(BluetoothBaudCommand(Board(4, 1), c.text).pieces,
            (std::vector<Bytes>{{0x1F, 0x11, 0x0C, 0x02, c.code}}));
}

// The legacy board sends no position byte, and its header ends in the text's length. Version 0
// sends the longer ",0,0" form, so "9600,0,0" gives a length byte of 8 where version 1 sends
// "9600" with 4.
TEST_P(BluetoothBaudTest, LegacyBoardSendsTheTextAfterItsLength) {
  const BaudCase& c = GetParam();
  for (const auto& [version, text] : {std::pair{0, c.bt20Text}, std::pair{1, c.bt40Text}}) {
    const Bytes header{0x1F, 0x11, 0x0C, static_cast<std::uint8_t>(text.size())};
    EXPECT_EQ(BluetoothBaudCommand(Board(0, 0, version), c.text).pieces,
              (std::vector<Bytes>{header, Ascii(text)}))
        << version;
  }
}

// The last three rows show the fallback: any text outside the list, the empty one included, gives
// code 01 and the 9600 texts.
INSTANTIATE_TEST_SUITE_P(
    EveryText, BluetoothBaudTest,
    testing::Values(BaudCase{"9600", 0x01, "9600", "9600,0,0"},
                    BaudCase{"19200", 0x02, "19200", "19200,0,0"},
                    BaudCase{"38400", 0x03, "38400", "38400,0,0"},
                    BaudCase{"57600", 0x04, "57600", "57600,0,0"},
                    BaudCase{"115200", 0x05, "115200", "115200,0,0"},
                    BaudCase{"460800", 0x06, "460800", "460800,0,0"},
                    BaudCase{"921600", 0x07, "921600", "921600,0,0"},
                    // Texts the list does not offer, including rates other boards know.
                    BaudCase{"230400", 0x01, "9600", "9600,0,0"},
                    BaudCase{"1000000", 0x01, "9600", "9600,0,0"},
                    BaudCase{"", 0x01, "9600", "9600,0,0"}));

// The list order follows the codes 01 to 07, so an entry's index plus one is the code the position
// form sends.
TEST(BluetoothBaudTest, TheListOffersTheSevenCommonRatesInCodeOrder) {
  EXPECT_EQ(BluetoothBaudEntries(),
            (std::vector<std::string_view>{"9600", "19200", "38400", "57600", "115200", "460800",
                                           "921600"}));
}

// Spells out one legacy case: "115200,0,0" has ten characters, so the length byte is 0x0A.
TEST(BluetoothBaudTest, Legacy115200OnBt20IsTenBytes) {
  const Outcome outcome = BluetoothBaudCommand(Board(0, 0, 0), "115200");
  ASSERT_EQ(outcome.pieces.size(), 2u);
  EXPECT_EQ(outcome.pieces[0], (Bytes{0x1F, 0x11, 0x0C, 0x0A}));
  EXPECT_EQ(outcome.pieces[1], Ascii("115200,0,0"));
}

// ---- Name and PIN byte limits in both code pages ----

struct LimitCase {
  const char* label;
  BluetoothText which;
  std::u16string unit;
  int count;
  // The code page decides the byte count checked against the limits, 20 bytes for a name and 10
  // for a PIN. Ten "é" already fill a name in code page 936, where each takes two bytes, while
  // twenty are needed in Windows-1252.
  AnsiCodePage page;
  const char* refusal;  // null: sent
};

// Concatenates unit count times; a count of 0 gives the empty string the empty-text cases need.
std::u16string Repeat(const std::u16string& unit, int count) {
  std::u16string text;
  for (int i = 0; i < count; ++i) {
    text += unit;
  }
  return text;
}

class TextLimitTest : public testing::TestWithParam<LimitCase> {};

// Every case uses Board(1), so a sent text has a header ending in position 01 and the length byte.
// A refused outcome must carry a Warning caption and no pieces. For a sent text the expected bytes
// come from the same ToAnsi conversion, and the header's last byte must equal their count.
TEST_P(TextLimitTest, CountsBytesOfTheCodePage) {
  const LimitCase& c = GetParam();
  const std::u16string text = Repeat(c.unit, c.count);
  const Outcome outcome = BluetoothTextCommand(c.which, Board(1), text, c.page);
  if (c.refusal != nullptr) {
    ASSERT_TRUE(outcome.IsRefused());
    EXPECT_EQ(*outcome.refusal, (Message{"Warning", c.refusal}));
    EXPECT_TRUE(outcome.pieces.empty());
    return;
  }
  ASSERT_FALSE(outcome.IsRefused());
  const Bytes expected = platform::ToAnsi(text, c.page);
  ASSERT_EQ(outcome.pieces.size(), 2u);
  EXPECT_EQ(outcome.pieces[0].back(), expected.size());
  EXPECT_EQ(outcome.pieces[1], expected);
}

// "é" is one byte in Windows-1252 and two in code page 936; "中" is two in 936.
INSTANTIATE_TEST_SUITE_P(
    BothCodePages, TextLimitTest,
    testing::Values(LimitCase{"Name20AccentsIn1252", BluetoothText::Name, u"\u00E9", 20,
                              AnsiCodePage::Windows1252, nullptr},
                    LimitCase{"Name21AccentsIn1252", BluetoothText::Name, u"\u00E9", 21,
                              AnsiCodePage::Windows1252, "Bluetooth name is too long!"},
                    LimitCase{"Name10AccentsIn936", BluetoothText::Name, u"\u00E9", 10,
                              AnsiCodePage::Cp936, nullptr},
                    LimitCase{"Name11AccentsIn936", BluetoothText::Name, u"\u00E9", 11,
                              AnsiCodePage::Cp936, "Bluetooth name is too long!"},
                    LimitCase{"Name10ChineseIn936", BluetoothText::Name, u"\u4E2D", 10,
                              AnsiCodePage::Cp936, nullptr},
                    LimitCase{"Name11ChineseIn936", BluetoothText::Name, u"\u4E2D", 11,
                              AnsiCodePage::Cp936, "Bluetooth name is too long!"},
                    LimitCase{"NameEmpty", BluetoothText::Name, u"", 0, AnsiCodePage::Windows1252,
                              "No bluetooth name entered!"},
                    LimitCase{"Pin10In1252", BluetoothText::Pin, u"7", 10,
                              AnsiCodePage::Windows1252, nullptr},
                    LimitCase{"Pin11In1252", BluetoothText::Pin, u"7", 11,
                              AnsiCodePage::Windows1252, "Password too long!"},
                    LimitCase{"Pin10AccentsIn1252", BluetoothText::Pin, u"\u00E9", 10,
                              AnsiCodePage::Windows1252, nullptr},
                    LimitCase{"Pin5ChineseIn936", BluetoothText::Pin, u"\u4E2D", 5,
                              AnsiCodePage::Cp936, nullptr},
                    LimitCase{"Pin6ChineseIn936", BluetoothText::Pin, u"\u4E2D", 6,
                              AnsiCodePage::Cp936, "Password too long!"},
                    LimitCase{"PinEmpty", BluetoothText::Pin, u"", 0, AnsiCodePage::Cp936,
                              "Please enter your password!"}),
    [](const auto& info) { return std::string(info.param.label); });

// Board 2 at position 0 sends position 01. "Café" is four bytes in Windows-1252, with é as the
// single byte 0xE9, so the length byte is 04.
TEST(TextLimitTest, ANameIsSentInTheCodePagesBytes) {
  const Outcome outcome =
      BluetoothTextCommand(BluetoothText::Name, Board(2), u"Caf\u00E9", AnsiCodePage::Windows1252);
  EXPECT_EQ(outcome.pieces,
            (std::vector<Bytes>{{0x1F, 0x11, 0x08, 0x01, 0x04}, {0x43, 0x61, 0x66, 0xE9}}));
}

}  // namespace
}  // namespace quorra
