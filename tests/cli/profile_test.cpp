// Profiles for `apply`: the JSON form sends what the text form sends, and a bad profile is
// refused with the line and column of what is wrong.
#include "cli/profile.h"

#include <gtest/gtest.h>

#include <string>

#include "protocol/label/paper_size.h"
#include "protocol/receipt_settings.h"

namespace {

using cli::ReadProfile;
using protocol::Bytes;

Bytes Concatenated(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) {
    all.insert(all.end(), part.begin(), part.end());
  }
  return all;
}

TEST(Profile, JsonAndTextFormsSendTheSameBytesInOrder) {
  const auto text = ReadProfile(
      "receipt.buzzer = OFF\n"
      "label.paper-size = 100x150\n"
      "label.density = 8\n");
  const auto json = ReadProfile(
      "\xEF\xBB\xBF  [\n"
      "  {\"setting\": \"receipt.buzzer\", \"value\": \"OFF\"},\n"
      "  {\"value\": \"100x150\", \"setting\": \"label.paper-size\"},\n"
      "  {\"setting\": \"label.density\", \"value\": 8}\n"
      "]\n");
  ASSERT_EQ(text.error, "");
  ASSERT_EQ(json.error, "");
  const Bytes expected = Concatenated({
      protocol::receipt::BuildSetting(protocol::receipt::Setting::Buzzer, "OFF"),
      protocol::label::BuildPaperSize(u"100", u"150", protocol::label::Unit::Millimetres).sends[0],
      {'D', 'E', 'N', 'S', 'I', 'T', 'Y', ' ', '8', '\r', '\n'},
  });
  EXPECT_EQ(json.bytes, expected);
  EXPECT_EQ(text.bytes, expected);
  EXPECT_EQ(json.settings, 3u);
}

TEST(Profile, RefusesABadProfileWithWhereAndWhy) {
  const struct {
    const char* profile;
    const char* error;
  } cases[] = {
      {"[\n  {\"setting\": \"receipt.buzzer\", \"value\": \"OFF\"}\n  {\"setting\": \"x\"}\n]",
       "line 3, column 3: expected ',' or ']'"},
      {"{\"setting\": \"receipt.buzzer\", \"value\": \"OFF\"}",
       "line 1, column 1: a JSON profile is an array of {\"setting\": NAME, \"value\": VALUE}"},
      {"[\n  \"receipt.buzzer\"\n]",
       "line 2, column 3: expected an object {\"setting\": NAME, \"value\": VALUE}, not a string"},
      {"[{\"setting\": \"receipt.buzzer\"}]",
       "line 1, column 2: the entry has no \"value\"; an entry is {\"setting\": NAME, \"value\": "
       "VALUE}"},
      {"[{\"setting\": \"receipt.buzzer\", \"value\": \"OFF\", \"port\": 1}]",
       "line 1, column 48: unknown member \"port\"; an entry is {\"setting\": NAME, \"value\": "
       "VALUE}"},
      {"[{\"setting\": \"a\", \"setting\": \"b\", \"value\": \"\"}]",
       "line 1, column 19: the member \"setting\" is given twice"},
      {"[{\"setting\": 4, \"value\": \"OFF\"}]",
       "line 1, column 14: the setting name must be a string, not a number"},
      {"[{\"setting\": \"receipt.buzzer\", \"value\": true}]",
       "line 1, column 41: the value must be a string or a number, not true or false"},
      {"[\n {\"setting\": \"receipt.buzer\", \"value\": \"OFF\"}]",
       "line 2, column 14: unknown setting \"receipt.buzer\""},
      {"[\n {\"setting\": \"label.paper-size\",\n  \"value\": \"100x\"}]",
       "line 3, column 12: Enter as empty!!"},
      {"[]", "the profile lists no setting"},
      {"# nothing but a comment\n", "the profile lists no setting"},
      {"receipt.buzzer = OFF\nlabel.paper-size = 0x150\n",
       "line 2: The paper width and height must be positive numbers of millimetres, for example "
       "100. Nothing was sent."},
      {"receipt.buzzer OFF\n", "line 1: expected NAME = VALUE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.profile);
    const auto profile = ReadProfile(c.profile);
    EXPECT_EQ(profile.error, c.error);
    EXPECT_TRUE(profile.bytes.empty());
  }
}

}  // namespace
