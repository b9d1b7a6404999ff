// The JSON reader of the profiles: what it reads, and where it stops on a text that is not JSON.
#include "cli/json_value.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using cli::json::ReadJson;
using cli::json::Value;

// Each of the six array items is a different kind of value, so one read checks every kind and the
// position recorded for it.
TEST(JsonValue, ReadsEveryKindWithItsPosition) {
  const auto document = ReadJson(
      "[\n"
      "  {\"setting\": \"a\\\"b\\\\c\\/\\n\", \"n\": -12.5e+3},\n"
      "  true, false, null, \"\\u00e9\\ud83d\\ude00\", []\n"
      "]");
  // The assertions stop the test at the first failure, since the indexing below relies on the kind
  // and the item count.
  ASSERT_EQ(document.error, "");
  const Value& array = document.value;
  ASSERT_EQ(array.kind, Value::Kind::Array);
  ASSERT_EQ(array.items.size(), 6u);
  const Value& object = array.items[0];
  ASSERT_EQ(object.kind, Value::Kind::Object);
  // Lines and columns count from 1: the object's brace follows two spaces of indent, so it stands
  // at column 3.
  EXPECT_EQ(object.at.line, 2u);
  EXPECT_EQ(object.at.column, 3u);
  ASSERT_EQ(object.members.size(), 2u);
  EXPECT_EQ(object.members[0].name, "setting");
  EXPECT_EQ(object.members[0].value.text, "a\"b\\c/\n");
  EXPECT_EQ(object.members[1].at.column, 30u);
  EXPECT_EQ(object.members[1].value.kind, Value::Kind::Number);
  // A number keeps the text as written, sign and exponent included.
  EXPECT_EQ(object.members[1].value.text, "-12.5e+3");
  EXPECT_EQ(array.items[1].kind, Value::Kind::Boolean);
  EXPECT_TRUE(array.items[1].boolean);
  EXPECT_FALSE(array.items[2].boolean);
  EXPECT_EQ(array.items[3].kind, Value::Kind::Null);
  // An escape in the basic plane and a surrogate pair, both as UTF-8.
  EXPECT_EQ(array.items[4].text, "\xC3\xA9\xF0\x9F\x98\x80");
  EXPECT_EQ(array.items[5].items.size(), 0u);
}

// Columns count characters: a Chinese character before the error is one column.
TEST(JsonValue, StopsWhereTheTextStopsBeingJson) {
  const struct {
    std::string text;
    std::size_t line;
    // Counted in characters, "[\"打印\" x]" puts the bracket at 1, the two characters at 3 and 4,
    // and x at 7, though its byte offset is larger.
    std::size_t column;
    const char* error;
  } cases[] = {
      {"", 1, 1, "the text ends where a value should be"},
      {"[1,]", 1, 4, "expected a value"},
      {"[1 2]", 1, 4, "expected ',' or ']'"},
      {"{\"a\" 1}", 1, 6, "expected ':' after the member name"},
      {"{\"a\": 1,}", 1, 9, "expected a member name in double quotes"},
      {"{'a': 1}", 1, 2, "expected a member name in double quotes"},
      {"[\"打印\" x]", 1, 7, "expected ',' or ']'"},
      {"[\n\n  \"open", 3, 8, "the text ends inside a string"},
      {"[\"a\tb\"]", 1, 4, "a control character inside a string (write it as an escape)"},
      {"[\"\\x\"]", 1, 4, "unknown escape in a string"},
      {"[\"\\u12G4\"]", 1, 7, "expected four hexadecimal digits after \\u"},
      {"[\"\\ud800\"]", 1, 5, "a high surrogate without a low one"},
      {"[\"\\udc00\"]", 1, 5, "a low surrogate without a high one"},
      {"[\"\xC3\x28\"]", 1, 3, "a string that is not valid UTF-8"},
      {"[\"\xED\xA0\x80\"]", 1, 3, "a string that is not valid UTF-8"},
      {"[01]", 1, 3, "expected ',' or ']'"},
      {"[1.]", 1, 4, "expected a digit"},
      {"[-]", 1, 3, "expected a digit"},
      {"[tru]", 1, 2, "expected a value"},
      {"[] []", 1, 4, "unexpected text after the JSON value"},
      {std::string(65, '[') + std::string(65, ']'), 1, 65, "nested too deeply"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto document = ReadJson(c.text);
    // The message and both coordinates are all compared, so the place where reading stops is
    // pinned down as well as the reason.
    EXPECT_EQ(document.error, c.error);
    EXPECT_EQ(document.errorAt.line, c.line);
    EXPECT_EQ(document.errorAt.column, c.column);
  }
  // 64 levels are taken.
  EXPECT_EQ(ReadJson(std::string(64, '[') + std::string(64, ']')).error, "");
}

}  // namespace
