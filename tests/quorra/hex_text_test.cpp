/*
 * Tests ParseHexText, which turns a line of two-digit hexadecimal groups into one piece of bytes.
 * Blanks and tabs around the text are dropped, and groups must be separated by exactly one space.
 * Any other form, empty text included, sends nothing and shows no message. Two limits refuse with
 * a Warning and no pieces: more than 1024 bytes of text in the active code page, and more than 255
 * resulting bytes.
 */
#include "quorra/hex_text.h"

#include <gtest/gtest.h>

#include <string>

namespace quorra {
namespace {

struct HexCase {
  const char* label;
  std::u16string text;
  Bytes sent;           // empty: nothing goes out
  const char* refusal;  // null: no message
  // Defaults to Windows-1252, so only the code-page cases name code page 936.
  platform::AnsiCodePage codePage = platform::AnsiCodePage::Windows1252;
};

class ParseHexTextTest : public testing::TestWithParam<HexCase> {};

// A valid text must give exactly one piece; a malformed or empty one must give no pieces and no
// refusal, which an empty sent field stands for.
TEST_P(ParseHexTextTest, SendsTheBytesOrNothing) {
  const HexCase& c = GetParam();
  const Outcome outcome = ParseHexText(c.text, c.codePage);
  if (c.refusal != nullptr) {
    ASSERT_TRUE(outcome.IsRefused());
    EXPECT_EQ(*outcome.refusal, (Message{"Warning", c.refusal}));
    EXPECT_TRUE(outcome.pieces.empty());
    return;
  }
  EXPECT_FALSE(outcome.IsRefused());
  if (c.sent.empty()) {
    EXPECT_TRUE(outcome.pieces.empty());
  } else {
    EXPECT_EQ(outcome.pieces, std::vector<Bytes>{c.sent});
  }
}

// Builds count groups of "1B" joined by single spaces, 3 * count - 1 characters: 255 groups are
// 764 characters, and 341 groups are 1022, the most that fit in 1024.
std::u16string Groups(int count) {
  std::u16string text;
  for (int i = 0; i < count; ++i) {
    text += i == 0 ? u"1B" : u" 1B";
  }
  return text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ParseHexTextTest,
    testing::Values(
        HexCase{"TwoGroups", u"1B 40", {0x1B, 0x40}, nullptr},
        HexCase{"BlanksAroundAreRemoved", u" 1B 40 ", {0x1B, 0x40}, nullptr},
        HexCase{"TabsAroundAreRemoved", u"\t1b 4f\t", {0x1B, 0x4F}, nullptr},
        HexCase{"LowerCase", u"ff 0a", {0xFF, 0x0A}, nullptr},
        HexCase{"OneGroup", u"0A", {0x0A}, nullptr},
        HexCase{"TwoBlanksInARow", u"1B  40", {}, nullptr},
        HexCase{"ThreeDigits", u"1B4", {}, nullptr},
        HexCase{"FourDigitsTogether", u"1B40", {}, nullptr},
        HexCase{"NotADigit", u"1G", {}, nullptr}, HexCase{"TabInside", u"1B\t40", {}, nullptr},
        HexCase{"OnlyBlanks", u"   ", {}, nullptr}, HexCase{"Empty", u"", {}, nullptr},
        HexCase{"ExactlyMaxBytes", Groups(255), Bytes(255, 0x1B), nullptr},
        HexCase{"MoreThan255Bytes",
                Groups(256),
                {},
                "The hex data is longer than 255 bytes, nothing was sent!"},
        HexCase{"Longest341Bytes",
                Groups(341),
                {},
                "The hex data is longer than 255 bytes, nothing was sent!"},
        HexCase{"Over1024Characters",
                std::u16string(1025, u'A'),
                {},
                "The input character is too long!"},
        // The limit counts the text's bytes in the code page: 513 ideographs are
        // 1026 bytes of code page 936, but 513 '?' in Windows-1252.
        HexCase{"Over1024BytesOfCodePage936",
                std::u16string(513, u'\u4E2D'),
                {},
                "The input character is too long!",
                platform::AnsiCodePage::Cp936},
        HexCase{
            "IdeographsAreOneByteEachInWindows1252", std::u16string(513, u'\u4E2D'), {}, nullptr},
        HexCase{"Exactly1024BytesOfCodePage936",
                std::u16string(1022, u'A') + u'\u4E2D',
                {},
                nullptr,
                platform::AnsiCodePage::Cp936},
        HexCase{"1024CharactersThatTake1025Bytes",
                std::u16string(1023, u'A') + u'\u4E2D',
                {},
                "The input character is too long!",
                platform::AnsiCodePage::Cp936}),
    [](const auto& info) { return std::string(info.param.label); });

// Two trailing spaces bring the text to exactly kMaxHexTextChars, so it passes the length limit,
// and the refusal comes from its 341 bytes being over 255.
TEST(ParseHexTextTest, TheLongestAllowedTextIs1024Characters) {
  std::u16string text = Groups(341);  // 1022 characters
  text += u"  ";
  ASSERT_EQ(text.size(), kMaxHexTextChars);
  EXPECT_EQ(ParseHexText(text, platform::AnsiCodePage::Cp936).refusal->text,
            "The hex data is longer than 255 bytes, nothing was sent!");
}

}  // namespace
}  // namespace quorra
