/*
 * Pins down the bytes of the Bluetooth setting commands. Head gives a fixed prefix, then the
 * command byte, then the position byte when a position is given; HeadWith appends one value byte
 * after that; kBaudCodes maps baud texts to code bytes in a fixed order.
 */
#include "protocol/bluetooth_commands.h"

#include <gtest/gtest.h>

#include <string>

namespace protocol::bluetooth {
namespace {

struct HeadCase {
  const char* label;
  Command command;
  Position position;
  Bytes expected;
};

// Each HeadCase becomes one test instance named by its label through the lambda at the end of the
// instantiation, so labels must be unique, valid test names.
class HeadTest : public testing::TestWithParam<HeadCase> {};

TEST_P(HeadTest, CommandThenPositionWhenThereIsOne) {
  EXPECT_EQ(Head(GetParam().command, GetParam().position), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    EveryCommand, HeadTest,
    testing::Values(
        HeadCase{"NameFirst", Command::Name, kFirstPosition, {0x1F, 0x11, 0x08, 0x01}},
        HeadCase{"PinSecond", Command::Pin, kSecondPosition, {0x1F, 0x11, 0x09, 0x02}},
        HeadCase{"PinQueryFirst", Command::PinQuery, kFirstPosition, {0x1F, 0x11, 0x0A, 0x01}},
        HeadCase{"BaudQuerySecond", Command::BaudQuery, kSecondPosition, {0x1F, 0x11, 0x0B, 0x02}},
        HeadCase{"BaudFirst", Command::Baud, kFirstPosition, {0x1F, 0x11, 0x0C, 0x01}},
        HeadCase{"LegacyName", Command::Name, std::nullopt, {0x1F, 0x11, 0x08}},
        HeadCase{"LegacyPinQuery", Command::PinQuery, std::nullopt, {0x1F, 0x11, 0x0A}},
        HeadCase{"LegacyBaud", Command::Baud, std::nullopt, {0x1F, 0x11, 0x0C}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(HeadWithTest, AppendsTheValueAfterThePositionOrTheCommand) {
  // With no position the value follows the command byte directly, so the result is one byte
  // shorter.
  EXPECT_EQ(HeadWith(Command::Baud, kSecondPosition, 0x07), (Bytes{0x1F, 0x11, 0x0C, 0x02, 0x07}));
  EXPECT_EQ(HeadWith(Command::Name, std::nullopt, 0x14), (Bytes{0x1F, 0x11, 0x08, 0x14}));
}

TEST(BaudCodesTest, CodesByText) {
  const std::pair<const char*, std::uint8_t> expected[] = {
      {"9600", 0x01},   {"19200", 0x02},  {"38400", 0x03},  {"57600", 0x04},   {"115200", 0x05},
      {"460800", 0x06}, {"921600", 0x07}, {"230400", 0x08}, {"1000000", 0x09},
  };
  // The order is checked entry by entry, not as a set: 230400 comes after 921600, and 1000000 is
  // last.
  ASSERT_EQ(kBaudCodes.size(), std::size(expected));
  for (std::size_t i = 0; i < kBaudCodes.size(); ++i) {
    EXPECT_EQ(kBaudCodes[i].text, expected[i].first) << i;
    EXPECT_EQ(kBaudCodes[i].value, expected[i].second) << i;
  }
  // kCommonBaudCodes counts the leading entries through 921600, the seventh, so 230400 and 1000000
  // lie beyond it.
  EXPECT_EQ(kBaudCodes[kCommonBaudCodes - 1].text, "921600");
}

}  // namespace
}  // namespace protocol::bluetooth
