// The JSON reader of the profiles: the library reads the text; what it adds is where each value
// and name starts, numbers as written, and the refusals hostile input needs.
#include "cli/json_reading.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using cli::PositionText;
using cli::ReadPositionedJson;

TEST(JsonReading, KnowsWhereEveryValueAndNameStarts) {
  const std::string text =
      "[\n"
      "  {\"setting\": \"a\\\"b\\\\c\\/\\n\", \"n\": -12.5e+3},\n"
      "  true, false, null, \"\\u00e9\\ud83d\\ude00\", [], 7\n"
      "]";
  const auto document = ReadPositionedJson(text);
  ASSERT_EQ(document.error, "");
  const auto& value = document.value;
  ASSERT_TRUE(value.is_array());
  ASSERT_EQ(value.size(), 7u);
  EXPECT_EQ(value[0]["setting"], "a\"b\\c/\n");
  EXPECT_EQ(value[4], "\xC3\xA9\xF0\x9F\x98\x80");
  const auto at = [&](const std::string& pointer, bool name = false) {
    const auto& places = name ? document.nameAt : document.valueAt;
    return PositionText(text, places.at(pointer));
  };
  EXPECT_EQ(at("/0"), "line 2, column 3");
  EXPECT_EQ(at("/0/setting", true), "line 2, column 4");
  EXPECT_EQ(at("/0/setting"), "line 2, column 15");
  EXPECT_EQ(at("/0/n", true), "line 2, column 30");
  EXPECT_EQ(at("/0/n"), "line 2, column 35");
  EXPECT_EQ(at("/1"), "line 3, column 3");
  EXPECT_EQ(at("/3"), "line 3, column 16");
  EXPECT_EQ(at("/6"), "line 3, column 48");
  EXPECT_EQ(document.numberText.at("/0/n"), "-12.5e+3");
  EXPECT_EQ(document.numberText.at("/6"), "7");
}

// Where and why a text is refused; columns count characters, so a Chinese character before the
// error is one column.
TEST(JsonReading, RefusesWithThePlace) {
  const struct {
    std::string text;
    const char* place;
    const char* error;  // null: the library's own words
  } cases[] = {
      {"", "line 1, column 1", nullptr},
      {"[1,]", "line 1, column 4", nullptr},
      {"[\"打印\" x]", "line 1, column 7", nullptr},
      {"[\n\n  \"open", "line 3, column 8", nullptr},
      {"[\"a\tb\"]", "line 1, column 4", nullptr},
      {"[\"\\ud800\"]", "line 1, column 9", nullptr},
      {"[\"\xC3\x28\"]", "line 1, column 4", nullptr},
      {"[] []", "line 1, column 4", nullptr},
      {"[{\"a\": 1,\n  \"a\": 2}]", "line 2, column 3", "the member \"a\" is given twice"},
      {std::string(65, '[') + std::string(65, ']'), "line 1, column 65",
       "nested too deeply (more than 64 arrays or objects)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto document = ReadPositionedJson(c.text);
    ASSERT_NE(document.error, "");
    EXPECT_EQ(PositionText(c.text, document.errorAt), c.place);
    if (c.error != nullptr) {
      EXPECT_EQ(document.error, c.error);
    }
    EXPECT_TRUE(document.value.is_null());
  }
  // 64 levels are taken.
  EXPECT_EQ(ReadPositionedJson(std::string(64, '[') + std::string(64, ']')).error, "");
}

}  // namespace
