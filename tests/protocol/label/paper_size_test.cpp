/*
 * Tests BuildPaperSize, which turns the width and height texts in the shown unit into one ASCII
 * SIZE command in whole millimetres. Inch values are converted and truncated, and millimetre
 * fractions are dropped. An empty field is refused with a fixed message, and a text that is not a
 * positive size is refused with a unit-specific text id.
 */
#include "protocol/label/paper_size.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/protocol/label/label_test_support.h"

namespace protocol::label {
namespace {

struct SizeCase {
  std::string name;
  std::u16string width;
  std::u16string height;
  Unit unit;
  std::string expected;
};

void PrintTo(const SizeCase& c, std::ostream* os) {
  *os << c.name;
}

class PaperSizeTest : public testing::TestWithParam<SizeCase> {};

TEST_P(PaperSizeTest, SendsWidthThenHeightInMillimetres) {
  const SizeCase& c = GetParam();
  const Outcome outcome = BuildPaperSize(c.width, c.height, c.unit);
  ASSERT_FALSE(outcome.IsRefused());
  // A successful outcome sends exactly one command.
  EXPECT_EQ(outcome.sends, std::vector<Bytes>{Ascii(c.expected)});
}

// Inches are truncated after conversion: 4 in is 101.6 mm and goes out as 101. ".5" is 12.7,
// giving 12, and "0.04" is 1.016, giving 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, PaperSizeTest,
    testing::Values(
        SizeCase{"defaults", u"100", u"150", Unit::Millimetres, "SIZE 100 mm,150 mm \r\n"},
        SizeCase{"inches", u"3.94", u"5.91", Unit::Inches, "SIZE 100 mm,150 mm \r\n"},
        SizeCase{"whole inches", u"4", u"6", Unit::Inches, "SIZE 101 mm,152 mm \r\n"},
        SizeCase{"fraction dropped", u"100.9", u"150", Unit::Millimetres,
                 "SIZE 100 mm,150 mm \r\n"},
        SizeCase{"blanks around", u" 40 ", u"\t60", Unit::Millimetres, "SIZE 40 mm,60 mm \r\n"},
        SizeCase{"leading point", u".5", u"1.57", Unit::Inches, "SIZE 12 mm,39 mm \r\n"},
        SizeCase{"smallest", u"1", u"0.04", Unit::Inches, "SIZE 25 mm,1 mm \r\n"}));

// A text that is not a positive number in the unit shown would go out as "SIZE 0 mm", a negative
// or a saturated size: refused with the unit's message, nothing sent.
TEST(PaperSizeTest, TextsThatAreNotPositiveSizesAreRefused) {
  // "0.9" mm and "0.01" in (0.254 mm) would both truncate to 0. "2147483647" mm is refused like
  // the longer numbers.
  const struct {
    std::u16string text;
    Unit unit;
  } cases[] = {
      {u"abc", Unit::Millimetres},
      {u"0", Unit::Millimetres},
      {u"-3", Unit::Millimetres},
      {u"+40", Unit::Millimetres},
      {u"0.9", Unit::Millimetres},
      {u"40mm", Unit::Millimetres},
      {u"4 0", Unit::Millimetres},
      {u"1e2", Unit::Millimetres},
      {u".", Unit::Millimetres},
      {u"99999999999", Unit::Millimetres},
      {u"2147483647", Unit::Millimetres},
      {u"x", Unit::Inches},
      {u"0", Unit::Inches},
      {u"0.01", Unit::Inches},
      {u"-1", Unit::Inches},
      {u"inf", Unit::Inches},
      {u"1.5.2", Unit::Inches},
      {u"99999999999", Unit::Inches},
      {u"\uFF14\uFF10", Unit::Millimetres},
  };
  for (const auto& c : cases) {
    // Each bad text is tried as the width and as the height, with a valid 60 in the other field.
    for (const bool asWidth : {true, false}) {
      const Outcome outcome =
          asWidth ? BuildPaperSize(c.text, u"60", c.unit) : BuildPaperSize(u"60", c.text, c.unit);
      EXPECT_TRUE(outcome.sends.empty());
      // These refusals are given by text id, and the id depends only on the unit.
      EXPECT_EQ(outcome.refusalTextId,
                c.unit == Unit::Millimetres ? kBadMillimetreSizeText : kBadInchSizeText);
    }
  }
}

// Emptiness is refused with the same literal message in both units, not with the unit's text id.
TEST(PaperSizeTest, EmptyHeightOrWidthIsRefused) {
  for (const auto& [width, height] :
       {std::pair<std::u16string, std::u16string>{u"", u"150"}, {u"100", u""}, {u"", u""}}) {
    for (const Unit unit : {Unit::Millimetres, Unit::Inches}) {
      const Outcome outcome = BuildPaperSize(width, height, unit);
      EXPECT_TRUE(outcome.IsRefused());
      EXPECT_EQ(outcome.refusal, "Enter as empty!!");
      EXPECT_TRUE(outcome.sends.empty());
    }
  }
}

}  // namespace
}  // namespace protocol::label
