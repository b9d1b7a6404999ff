/*
 * Checks that Utf8ToUtf16 turns UTF-8 into UTF-16, giving characters above U+FFFF as a surrogate
 * pair and U+FFFD for ill-formed input.
 */
#include "protocol/utf8_text.h"

#include <gtest/gtest.h>

#include <string>

namespace protocol {
namespace {

struct Utf8Case {
  std::string name;
  std::string utf8;
  std::u16string expected;
};

void PrintTo(const Utf8Case& c, std::ostream* os) {
  *os << c.name;
}

class Utf8ToUtf16Test : public testing::TestWithParam<Utf8Case> {};

// The stray continuation text is split into two literals so the hex escape \x80 does not swallow
// the B that follows it.
TEST_P(Utf8ToUtf16Test, Decodes) {
  EXPECT_EQ(Utf8ToUtf16(GetParam().utf8), GetParam().expected);
}

// In the ill-formed cases, each byte that cannot form a valid sequence yields its own U+FFFD. A
// cut three-byte sequence gives two, an overlong pair two, and an encoded surrogate three.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8ToUtf16Test,
    testing::Values(Utf8Case{"ascii", "GAP", u"GAP"}, Utf8Case{"chinese", "缝标纸", u"缝标纸"},
                    Utf8Case{"four bytes", "\xF0\x9F\x98\x80", u"\U0001F600"},
                    Utf8Case{"stray continuation",
                             "A\x80"
                             "B",
                             u"A\uFFFDB"},
                    Utf8Case{"truncated sequence", "A\xE4\xB8", u"A\uFFFD\uFFFD"},
                    Utf8Case{"overlong", "\xC0\xAF", u"\uFFFD\uFFFD"},
                    Utf8Case{"surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
                    Utf8Case{"empty", "", u""}));

}  // namespace
}  // namespace protocol
