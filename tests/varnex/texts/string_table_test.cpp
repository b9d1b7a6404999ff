/*
 * Checks that StringTable parses lines of id, English and Chinese separated by tabs, and checks
 * the built-in table returned by VarnexStrings for coverage, id ranges and chosen texts.
 */
#include <gtest/gtest.h>

#include "varnex/texts/string_table.h"

namespace {

using platform::UiLanguage;
using varnex::texts::StringTable;

TEST(StringTable, ParsesTabSeparatedLinesWithLineBreaks) {
  // Comment and blank lines are skipped, a trailing CR is dropped and a backslash followed by n
  // becomes a line break. A line without tabs and a line whose id is not a number are both
  // ignored, which leaves two entries.
  const StringTable table = StringTable::Parse(
      "# comment\n\n105\tConnect\t连   接\r\n192\tA\\nB\t甲\\n乙\nbad line\nx\ty\tz\n");
  EXPECT_EQ(table.size(), 2u);
  EXPECT_EQ(table.Text(105, UiLanguage::Chinese), "连   接");
  EXPECT_EQ(table.Text(192, UiLanguage::English), "A\nB");
  EXPECT_EQ(table.Text(192, UiLanguage::Chinese), "甲\n乙");
  // An unknown id gives an empty text, not a failure.
  EXPECT_EQ(table.Text(999, UiLanguage::English), "");
}

TEST(BuiltInStrings, EveryQuotedIdInBothLanguages) {
  const StringTable& table = varnex::texts::VarnexStrings();
  // The original table holds 145 ids from 103 to 256; this port's own texts start at 300.
  std::size_t original = 0;
  // Scans ids 103 to 999. Ids up to 256 are counted and must total 145, and any id above 256 must
  // be 300 or more. Every id found needs a non-empty text in both languages.
  for (int id = 103; id <= 999; ++id) {
    if (table.Contains(id)) {
      original += id <= 256 ? 1 : 0;
      EXPECT_GE(id, id <= 256 ? 103 : 300) << id;
      EXPECT_FALSE(table.Text(id, UiLanguage::English).empty()) << id;
      EXPECT_FALSE(table.Text(id, UiLanguage::Chinese).empty()) << id;
    }
  }
  EXPECT_EQ(original, 145u);
  EXPECT_FALSE(table.Contains(125));  // never used by the program
  struct Case {
    int id;
    const char* english;
    const char* chinese;
  };
  const Case cases[] = {
      {103, "Windows Sockets initialization failed.", "Windows 套接字初始化失败。"},
      {105, "Connect", "连   接"},
      {106, "Disconnect", "断   开"},
      {109, "Bluetooth、Network Port Set", "打印机蓝牙、网口参数设置"},
      {111, "Set  up the buzzer", "设置蜂鸣器"},
      {129, "            Direction:", "         打印方向:"},
      {151, " IP Addr:", "打印机IP:"},
      {184, "The printer is not connected or dropped!", "打印机未连接或已掉线!"},
      {192,
       "Note: To use this function, please ensure that the upper cover of the printer nis open",
       "注意事项：使用此功能，请确保打印机上盖\n                    处于打开状态!!!"},
      {216, "Default password: 60417395, which can be obtained from the printer self check page!",
       "默认密码:60417395,可从打印机自检页获取!"},
      {251, "WiFi", "WiFi参数设置"},
      {256, "WiFi factory reset completed, please restart the printer!!!",
       "WiFi恢复出厂完成,请重启打印机!!!"},
      {300, "Maintenance(&M)", "维护(&M)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(table.Text(c.id, UiLanguage::English), c.english) << c.id;
    EXPECT_EQ(table.Text(c.id, UiLanguage::Chinese), c.chinese) << c.id;
  }
}

}  // namespace
