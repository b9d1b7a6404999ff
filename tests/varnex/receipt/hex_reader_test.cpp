/*
 * Checks ReadHexBytes, which reads a UTF-16 hex text into bytes or reports its first fault as a
 * HexFault. The fault's kind is NotHex or LoneDigit, with a 1-based position and the character as
 * shown. Each case compares the whole variant, so a byte result and a fault never match each
 * other. A separate test checks the byte count against the digit count on a long input.
 */
#include "varnex/receipt/hex_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace varnex::receipt {
namespace {

struct HexCase {
  std::string name;
  std::u16string text;
  std::variant<Bytes, HexFault> expected;
};

void PrintTo(const HexCase& c, std::ostream* os) {
  *os << c.name;
}

// Builds the expected fault for a character that is neither a hex digit nor a blank. The shown
// text is the quoted UTF-8 character or its U+ code.
HexFault NotHex(std::size_t position, std::string shown) {
  return HexFault{HexFault::Kind::NotHex, position, std::move(shown)};
}

HexFault LoneDigit(std::size_t position, std::string shown) {
  return HexFault{HexFault::Kind::LoneDigit, position, std::move(shown)};
}

class HexReaderTest : public testing::TestWithParam<HexCase> {};

TEST_P(HexReaderTest, ReadsAllBytesOrNamesTheFirstFault) {
  EXPECT_EQ(ReadHexBytes(GetParam().text), GetParam().expected);
}

// Digits pair up with no blank needed ("1b40"), so an odd run such as "1B4" faults at its last
// digit, position 3. Printable characters, even beyond the basic plane, are shown quoted, while a
// control character or a lone surrogate is shown by its U+ code.
INSTANTIATE_TEST_SUITE_P(
    Cases, HexReaderTest,
    testing::Values(HexCase{"spaced", u"1B 40 0A", Bytes{0x1B, 0x40, 0x0A}},
                    HexCase{"lowercase and joined", u"1b40 0a", Bytes{0x1B, 0x40, 0x0A}},
                    HexCase{"line breaks and tabs are blanks", u"1B 40\r\n0A\n\t1D",
                            Bytes{0x1B, 0x40, 0x0A, 0x1D}},
                    HexCase{"leading and repeated spaces", u"  1B   40  ", Bytes{0x1B, 0x40}},
                    HexCase{"only spaces", u"   ", Bytes{}}, HexCase{"empty", u"", Bytes{}},
                    HexCase{
                        "every digit", u"0123456789abcdefABCDEF",
                        Bytes{0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF, 0xAB, 0xCD, 0xEF}},
                    HexCase{"trailing single digit", u"1B 4", LoneDigit(4, "\"4\"")},
                    HexCase{"digits split by a space", u"1 B", LoneDigit(1, "\"1\"")},
                    HexCase{"odd run of digits", u"1B4 0A", LoneDigit(3, "\"4\"")},
                    HexCase{"invalid second digit", u"1B 4G 0A", NotHex(5, "\"G\"")},
                    HexCase{"invalid first character", u"G1 40", NotHex(1, "\"G\"")},
                    HexCase{"prefix is not a digit", u"0x1B", NotHex(2, "\"x\"")},
                    HexCase{"control character by its code", u"1B\x01", NotHex(3, "U+0001")},
                    HexCase{"full-width digit", u"1B \uFF11\uFF12", NotHex(4, "\"\xEF\xBC\x91\"")},
                    HexCase{"character beyond the basic plane", u"1B \U0001F600",
                            NotHex(4, "\"\xF0\x9F\x98\x80\"")},
                    HexCase{"lone surrogate by its code", u"1B \xD800", NotHex(4, "U+D800")}));

TEST(HexReaderTest, HalfAsManyBytesAsDigits) {
  // 1001 digits: the first 1000 give 500 bytes, and the last F, at position 1001, is left with no
  // partner.
  const std::u16string text(1001, u'F');
  EXPECT_EQ(std::get<Bytes>(ReadHexBytes(text.substr(0, 1000))).size(), 500u);
  EXPECT_EQ(std::get<HexFault>(ReadHexBytes(text)).position, 1001u);
}

}  // namespace
}  // namespace varnex::receipt
