/*
 * Tests the mapping from interface language to ANSI code page, and the conversion of UTF-16 text
 * into that page's bytes. It also covers what happens when the GBK converter cannot be found.
 */
#include "platform/ansi_code_page.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/gbk.h"

namespace platform {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(AnsiCodePageTest, ChineseLocaleMeansCodePage936) {
  EXPECT_EQ(AnsiCodePageFor(UiLanguage::Chinese), AnsiCodePage::Cp936);
  EXPECT_EQ(AnsiCodePageFor(UiLanguage::English), AnsiCodePage::Windows1252);
}

// One conversion case. The label becomes the generated test's name, so each label must be unique
// and made only of letters, digits or underscores.
struct AnsiCase {
  const char* label;
  std::u16string text;
  AnsiCodePage page;
  Bytes expected;
};

class ToAnsiTest : public testing::TestWithParam<AnsiCase> {};

TEST_P(ToAnsiTest, BytesOfTheCodePage) {
  EXPECT_EQ(ToAnsi(GetParam().text, GetParam().page), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ToAnsiTest,
    testing::Values(
        AnsiCase{"AsciiIn1252", u"BT-1", AnsiCodePage::Windows1252, {0x42, 0x54, 0x2D, 0x31}},
        AnsiCase{"AccentsAreOneByteIn1252",
                 u"Caf\u00E9 \u00FC",
                 AnsiCodePage::Windows1252,
                 {0x43, 0x61, 0x66, 0xE9, 0x20, 0xFC}},
        AnsiCase{"EuroIn1252", u"\u20AC", AnsiCodePage::Windows1252, {0x80}},
        AnsiCase{"ChineseHasNoCodeIn1252", u"\u4E2D", AnsiCodePage::Windows1252, {'?'}},
        AnsiCase{"ChineseIsTwoBytesIn936", u"a\u4E2D", AnsiCodePage::Cp936, {0x61, 0xD6, 0xD0}},
        AnsiCase{"AccentIsTwoBytesIn936", u"\u00E9", AnsiCodePage::Cp936, {0xA8, 0xA6}},
        AnsiCase{"Empty", u"", AnsiCodePage::Cp936, {}}),
    [](const auto& info) { return std::string(info.param.label); });

// The converter name is process-wide state. An unknown name makes a Cp936 conversion throw
// CodePageUnavailable. Setting it back to CP936 shows that conversion recovers, and it keeps later
// tests in this executable working.
TEST(ToAnsiTest, AMissingConverterIsReported) {
  SetGbkCodeSetName("NO-SUCH-CODE-SET");
  EXPECT_THROW(ToAnsi(u"\u4E2D", AnsiCodePage::Cp936), CodePageUnavailable);
  SetGbkCodeSetName("CP936");
  EXPECT_EQ(ToAnsi(u"\u4E2D", AnsiCodePage::Cp936), (Bytes{0xD6, 0xD0}));
}

}  // namespace
}  // namespace platform
