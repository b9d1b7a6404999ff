/*
 * Checks how the receipt page's print box turns UTF-16 text into printer bytes. BuildTextModeBytes
 * encodes the text as GBK and turns each line break into CR LF. BuildPrintBox picks hex or text
 * mode and returns an Outcome that holds either the sends or a refusal with its message id and
 * arguments. Parameterised cases cover encoding and break handling, while plain tests cover empty
 * input, the choice of mode and the hex refusals.
 */
#include "varnex/receipt/free_text.h"

#include <gtest/gtest.h>

#include <string>

namespace varnex::receipt {
namespace {

struct TextCase {
  std::string name;
  std::u16string text;
  Bytes expected;
};

// Lets gtest name each parameterised case by its label instead of printing the UTF-16 text and the
// bytes.
void PrintTo(const TextCase& c, std::ostream* os) {
  *os << c.name;
}

class TextModeTest : public testing::TestWithParam<TextCase> {};

// Each text gives one byte string. A lone CR, a lone LF, CR LF, U+2028 and U+2029 each become one
// CR LF, but LF followed by CR counts as two breaks. A character with no GBK code becomes a single
// 0x3F byte, even when it takes two UTF-16 units.
TEST_P(TextModeTest, SendsGbkWithCrLf) {
  EXPECT_EQ(BuildTextModeBytes(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextModeTest,
    testing::Values(TextCase{"ascii", u"ABC", {0x41, 0x42, 0x43}},
                    TextCase{"chinese", u"中", {0xD6, 0xD0}},
                    TextCase{"mixed", u"A中B", {0x41, 0xD6, 0xD0, 0x42}},
                    TextCase{"hex digits as text", u"1B 40", {0x31, 0x42, 0x20, 0x34, 0x30}},
                    TextCase{"lone LF", u"A\nB", {0x41, 0x0D, 0x0A, 0x42}},
                    TextCase{"lone CR", u"A\rB", {0x41, 0x0D, 0x0A, 0x42}},
                    TextCase{"CR LF", u"A\r\nB", {0x41, 0x0D, 0x0A, 0x42}},
                    TextCase{
                        "LF CR is two breaks", u"A\n\rB", {0x41, 0x0D, 0x0A, 0x0D, 0x0A, 0x42}},
                    TextCase{"empty lines", u"\n\n", {0x0D, 0x0A, 0x0D, 0x0A}},
                    TextCase{"paragraph separator", u"中\u2029A", {0xD6, 0xD0, 0x0D, 0x0A, 0x41}},
                    TextCase{"line separator", u"A\u2028B", {0x41, 0x0D, 0x0A, 0x42}},
                    TextCase{"trailing CR", u"A\r", {0x41, 0x0D, 0x0A}},
                    TextCase{"no GBK code", u"\U0001F600", {0x3F}}));

TEST(PrintBoxTest, EmptyTextIsRefusedInBothModes) {
  for (const bool hex : {false, true}) {
    // An empty text is refused before the mode matters, so hex and text mode give the same
    // message.
    const Outcome outcome = BuildPrintBox(u"", hex);
    EXPECT_TRUE(outcome.IsRefused());
    EXPECT_EQ(outcome.refusal, "Enter as empty!");
    EXPECT_TRUE(outcome.sends.empty());
  }
}

TEST(PrintBoxTest, ModeDecidesTheBytes) {
  // The same five characters give two bytes in hex mode but their own five ASCII bytes in text
  // mode.
  const Outcome hex = BuildPrintBox(u"1B 40", true);
  ASSERT_FALSE(hex.IsRefused());
  EXPECT_EQ(hex.sends, (std::vector<Bytes>{{0x1B, 0x40}}));

  const Outcome text = BuildPrintBox(u"1B 40", false);
  ASSERT_FALSE(text.IsRefused());
  EXPECT_EQ(text.sends, (std::vector<Bytes>{{0x31, 0x42, 0x20, 0x34, 0x30}}));
}

// A hex text that is not all bytes and blanks, or holds no byte, is refused as a whole: nothing
// goes out in part, and no empty send is made.
struct HexRefusalCase {
  std::u16string text;
  int textId;
  // The offending character quoted, then its 1-based position. In "1B 40 ,0A" the comma is the 7th
  // character, and a lone digit is reported at its own place.
  std::vector<std::string> args;
};

TEST(PrintBoxTest, HexTextRefusalsNameTheFault) {
  const HexRefusalCase cases[] = {
      {u"G", kHexNotHexText, {"\"G\"", "1"}},
      {u"1B 40 1B 4G 0A", kHexNotHexText, {"\"G\"", "11"}},
      {u"1B 40 ,0A", kHexNotHexText, {"\",\"", "7"}},
      {u"1B 4", kHexLoneDigitText, {"\"4\"", "4"}},
      {u"1 B", kHexLoneDigitText, {"\"1\"", "1"}},
      {u"   ", kHexNoByteText, {}},
      {u"\r\n", kHexNoByteText, {}},
  };
  // Blank-only texts, including a bare CR LF, read as zero bytes and get kHexNoByteText with no
  // arguments instead of an empty send.
  for (const HexRefusalCase& c : cases) {
    const Outcome outcome = BuildPrintBox(c.text, true);
    EXPECT_TRUE(outcome.sends.empty());
    EXPECT_EQ(outcome.refusalTextId, c.textId);
    EXPECT_EQ(outcome.refusalArgs, c.args);
  }
}

}  // namespace
}  // namespace varnex::receipt
