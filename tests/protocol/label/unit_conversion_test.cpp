/*
 * Tests the conversions used when the paper-size unit changes. Inches become millimetres by
 * multiplying by 25.4 in single precision and truncating toward zero. Millimetres are read as
 * whole numbers and become inches with two decimals. ConvertPaperSizeTexts applies these to both
 * fields, leaves texts alone when the unit does not change, and keeps empty texts empty.
 */
#include "protocol/label/unit_conversion.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace protocol::label {
namespace {

struct InchCase {
  std::u16string inchText;
  int millimetres;
};

class InchToMillimetreTest : public testing::TestWithParam<InchCase> {};

TEST_P(InchToMillimetreTest, TruncatesThroughSinglePrecision) {
  // The number and its text form must agree, so both are checked against the same value.
  const InchCase& c = GetParam();
  EXPECT_EQ(SizeInMillimetres(c.inchText, Unit::Inches), c.millimetres);
  const std::string digits = std::to_string(c.millimetres);
  EXPECT_EQ(InchTextToMillimetreText(c.inchText), std::u16string(digits.begin(), digits.end()));
}

// 1.57 in is 39.878 mm, so the result is 39. A huge value saturates at INT_MAX / 100, and "nan"
// gives 0.
INSTANTIATE_TEST_SUITE_P(Cases, InchToMillimetreTest,
                         testing::Values(InchCase{u"4", 101},     // 400 * 25.4f rounds up to 10160
                                         InchCase{u"6", 152},     //
                                         InchCase{u"1.57", 39},   // truncation, not rounding
                                         InchCase{u"3.94", 100},  //
                                         InchCase{u"5.91", 150},  //
                                         InchCase{u"1", 25},      //
                                         InchCase{u"0", 0},       //
                                         InchCase{u"abc", 0},     //
                                         InchCase{u"-1", -25},    // truncation toward zero
                                         InchCase{u"1e30", INT_MAX / 100}, InchCase{u"nan", 0}));

struct MillimetreCase {
  std::u16string millimetreText;
  std::u16string inchText;
};

class MillimetreToInchTest : public testing::TestWithParam<MillimetreCase> {};

TEST_P(MillimetreToInchTest, TwoDecimals) {
  EXPECT_EQ(MillimetreTextToInchText(GetParam().millimetreText), GetParam().inchText);
}

// The fraction is dropped before dividing, so "100.9" gives the same 3.94 as "100" (100 / 25.4 =
// 3.937). 254 mm is exactly 10.00 in, and non-numbers give "0.00".
INSTANTIATE_TEST_SUITE_P(
    Cases, MillimetreToInchTest,
    testing::Values(MillimetreCase{u"40", u"1.57"}, MillimetreCase{u"100", u"3.94"},
                    MillimetreCase{u"150", u"5.91"}, MillimetreCase{u"100.9", u"3.94"},
                    MillimetreCase{u"0", u"0.00"}, MillimetreCase{u"abc", u"0.00"},
                    MillimetreCase{u"254", u"10.00"}));

// 3.94 in is 100.076 mm and 5.91 in is 150.114 mm, so both truncate back to the defaults.
TEST(ConvertPaperSizeTextsTest, RoundTripOfTheDefaults) {
  const PaperSizeTexts millimetres{u"100", u"150"};
  const PaperSizeTexts inches = ConvertPaperSizeTexts(millimetres, Unit::Millimetres, Unit::Inches);
  EXPECT_EQ(inches, (PaperSizeTexts{u"3.94", u"5.91"}));
  EXPECT_EQ(ConvertPaperSizeTexts(inches, Unit::Inches, Unit::Millimetres), millimetres);
}

TEST(ConvertPaperSizeTextsTest, FortyMillimetresComeBackAsThirtyNine) {
  // 40 mm is 1.5748 in, shown as 1.57. Converting back gives 39.878 mm, which truncates to 39, so
  // one round trip loses a millimetre.
  const PaperSizeTexts inches =
      ConvertPaperSizeTexts({u"40", u"40"}, Unit::Millimetres, Unit::Inches);
  EXPECT_EQ(inches, (PaperSizeTexts{u"1.57", u"1.57"}));
  EXPECT_EQ(ConvertPaperSizeTexts(inches, Unit::Inches, Unit::Millimetres),
            (PaperSizeTexts{u"39", u"39"}));
}

TEST(ConvertPaperSizeTextsTest, SameUnitChangesNothing) {
  // With the same unit, even a non-number such as "x" is returned untouched.
  const PaperSizeTexts texts{u"100.9", u"x"};
  EXPECT_EQ(ConvertPaperSizeTexts(texts, Unit::Millimetres, Unit::Millimetres), texts);
  EXPECT_EQ(ConvertPaperSizeTexts(texts, Unit::Inches, Unit::Inches), texts);
}

TEST(ConvertPaperSizeTextsTest, EmptyTextsStayEmpty) {
  // Only the non-empty field is converted: an empty text does not become "0.00" or "0".
  EXPECT_EQ(ConvertPaperSizeTexts({u"", u"150"}, Unit::Millimetres, Unit::Inches),
            (PaperSizeTexts{u"", u"5.91"}));
  EXPECT_EQ(ConvertPaperSizeTexts({u"4", u""}, Unit::Inches, Unit::Millimetres),
            (PaperSizeTexts{u"101", u""}));
}

}  // namespace
}  // namespace protocol::label
