// Profiles and hosts files for `apply`: the JSON form sends what the text form sends, and a bad
// input is refused with where (line, and column for JSON) and why.
#include "cli/profile.h"

#include <gtest/gtest.h>

#include <string>

#include "cli/hosts.h"
#include "protocol/label/paper_size.h"
#include "protocol/receipt_settings.h"

namespace {

using cli::ReadHosts;
using cli::ReadProfile;
using protocol::Bytes;

// Appends each block in the order given, so a list of one setting's commands becomes the bytes a
// profile of those settings sends; an empty list gives no bytes.
Bytes Concatenated(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) {
    all.insert(all.end(), part.begin(), part.end());
  }
  return all;
}

// The text form has comments, unquoted and quoted values and a lower-case list value; the JSON
// form has whitespace before the array, members in either order and a number value. Both must come
// out as the same commands in the same order.
TEST(Profile, JsonAndTextFormsSendTheSameBytesInOrder) {
  const auto text = ReadProfile(
      "# the shop's printers\n"
      "receipt.buzzer = off   # quiet tills\n"
      "label.paper-size = \"100x150\"\n"
      "label.density = 8\n");
  // The second entry lists "value" before "setting", yet its command still comes second: the order
  // follows the entries, not the members inside an entry.
  const auto json = ReadProfile(
      "\xEF\xBB\xBF  [\n"
      "  {\"setting\": \"receipt.buzzer\", \"value\": \"OFF\"},\n"
      "  {\"value\": \"100x150\", \"setting\": \"label.paper-size\"},\n"
      "  {\"setting\": \"label.density\", \"value\": 8}\n"
      "]\n");
  // Both must read without error before their bytes are compared; an error would leave the
  // settings empty and the comparison meaningless.
  ASSERT_EQ(text.error, "");
  ASSERT_EQ(json.error, "");
  // Expected bytes in profile order: the buzzer command, the first of the paper size's sends, then
  // the density as the line "DENSITY 8" ended by carriage return and line feed.
  const Bytes expected = Concatenated({
      protocol::receipt::BuildSetting(protocol::receipt::Setting::Buzzer, "OFF"),
      protocol::label::BuildPaperSize(u"100", u"150", protocol::label::Unit::Millimetres).sends[0],
      {'D', 'E', 'N', 'S', 'I', 'T', 'Y', ' ', '8', '\r', '\n'},
  });
  EXPECT_EQ(json.Bytes(), expected);
  EXPECT_EQ(text.Bytes(), expected);
  ASSERT_EQ(json.settings.size(), 3u);
  // The list value in the list's own spelling, whatever case it was typed in.
  EXPECT_EQ(text.settings[0].value, "OFF");
  EXPECT_EQ(text.settings[1].where, "line 3");
  // The JSON form adds the column of the entry's opening brace: two spaces of indent put it at
  // column 3.
  EXPECT_EQ(json.settings[1].where, "line 3, column 3");
  // A '#' inside double quotes is part of the value.
  const auto quoted = ReadProfile("bluetooth.name = \"Till #4\"  # front desk\n");
  ASSERT_EQ(quoted.error, "");
  EXPECT_EQ(quoted.settings[0].value, "Till #4");
}

// Each case gives either the exact error or, when the JSON library writes the reason, only the
// place it must start with; every refusal must leave no setting read.
TEST(Profile, RefusesABadProfileWithWhereAndWhy) {
  const struct {
    std::string profile;
    const char* error;  // null: only the place is checked (the JSON library's own words)
    const char* place = nullptr;
  } cases[] = {
      {"[\n  {\"setting\": \"receipt.buzzer\", \"value\": \"OFF\"}\n  {\"setting\": \"x\"}\n]",
       nullptr, "line 3, column 3: "},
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
       "line 3, column 12: Enter as empty!!; label.paper-size expects WIDTHxHEIGHT (e.g. 100x150)"},
      {"[]", "the profile lists no setting"},
      {"# nothing but a comment\n", "the profile lists no setting"},
      {"receipt.buzzer = OFF\nlabel.paper-size = 0x150\n",
       "line 2: The paper width and height must be positive numbers of millimetres, for example "
       "100. Nothing was sent.; label.paper-size expects WIDTHxHEIGHT (e.g. 100x150)"},
      {"receipt.buzzer OFF\n", "line 1: expected NAME = VALUE"},
      {"bluetooth.name = \"Till 4\n", "line 1: a double quote is not closed"},
      // Named twice: both places.
      {"receipt.buzzer = OFF\nlabel.reprint = ON\nreceipt.buzzer = ON\n",
       "line 1 and line 3: receipt.buzzer is set twice"},
      {"[{\"setting\": \"receipt.buzzer\", \"value\": \"OFF\"},\n"
       " {\"setting\": \"receipt.buzzer\", \"value\": \"ON\"}]",
       "line 1, column 2 and line 2, column 2: receipt.buzzer is set twice"},
      // NUL bytes and text that is not UTF-8, the same in both forms.
      {std::string("bluetooth.name = Till\0 4\n", 24), "line 1: a NUL byte"},
      {"[{\"setting\": \"bluetooth.name\", \"value\": \"Till\\u0000\"}]",
       "line 1, column 41: the value of bluetooth.name holds a NUL byte"},
      {"bluetooth.name = Caf\xE9\n", "the profile is not valid UTF-8"},
      {"[{\"setting\": \"bluetooth.name\", \"value\": \"Caf\xE9\"}]",
       "the profile is not valid UTF-8"},
  };
  // The cases run one after another against fresh reads, so one case's error cannot carry into the
  // next.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.profile);
    const auto profile = ReadProfile(c.profile);
    if (c.error != nullptr) {
      EXPECT_EQ(profile.error, c.error);
    } else {
      // rfind with position 0 only matches at the start, so this checks that the error begins with
      // the place, whatever the library's words after it.
      EXPECT_EQ(profile.error.rfind(c.place, 0), 0u) << profile.error;
    }
    // A refused profile keeps none of the settings that were read before the fault, so nothing is
    // sent in part.
    EXPECT_TRUE(profile.settings.empty());
  }
}

// Forty copies of one setting are reported as too many settings, not as a setting given twice.
TEST(Profile, MoreSettingsThanTheToolHasAreRefused) {
  std::string text;
  for (int i = 0; i < 40; ++i) {
    text += "receipt.buzzer = OFF\n";
  }
  // The limit in the message is 32, and the count given is the number of lines read.
  EXPECT_EQ(ReadProfile(text).error, "the profile lists 40 settings, more than the tool has (32)");
}

// A bare IPv4 address becomes a tcp: port, words after the port are that printer's own settings,
// and comments are skipped.
TEST(Hosts, PortsPerPrinterSettingsAndRefusals) {
  const auto hosts = ReadHosts(
      "# shop 12\n"
      "127.0.0.150   network.ip=127.0.0.160  network.mac=02-00-00-00-01-60\n"
      "tcp:127.0.0.151:9101\n"
      "usb\n"
      "COM3  # the kitchen printer\n");
  ASSERT_EQ(hosts.error, "");
  // Four hosts from five lines: the comment-only first line gives none.
  ASSERT_EQ(hosts.hosts.size(), 4u);
  EXPECT_EQ(hosts.hosts[0].port, "tcp:127.0.0.150");
  ASSERT_EQ(hosts.hosts[0].own.size(), 2u);
  EXPECT_EQ(hosts.hosts[0].own[1].name, "network.mac");
  EXPECT_EQ(hosts.hosts[1].port, "tcp:127.0.0.151:9101");
  EXPECT_EQ(hosts.hosts[3].port, "COM3");
  // The line is the file's line number, counting the comment line, not the host's index.
  EXPECT_EQ(hosts.hosts[3].line, 5u);

  const struct {
    std::string text;
    const char* error;
  } cases[] = {
      {"127.0.0.1\n\n127.0.0.1:9100\n", "line 3: tcp:127.0.0.1:9100 is listed on line 1 already"},
      {"com3\nCOM3\n", "line 2: COM3 is listed on line 1 already"},
      {std::string("127.0.0.1\0garbage\n", 18), "line 1: a NUL byte"},
      {"printer.local\n",
       "line 1: \"printer.local\" is not a port (usb, COMn, lpt1, lpt2, tcp:HOST[:PORT]) or an "
       "IPv4 address with an optional :PORT"},
      {"127.0.0.1 network.ip\n",
       "line 1: expected SETTING=VALUE after the port, not \"network.ip\""},
      {"127.0.0.1 network.ip=1.2.3.4 network.ip=1.2.3.5\n", "line 1: network.ip is given twice"},
      {"127.0.0.1 network.ip=1.2.3\n",
       "line 1: The IP address entered is incomplete!; network.ip expects A.B.C.D"},
      {"# nobody\n", "the hosts file lists no printer"},
  };
  // Each refused hosts file leaves no host, so no printer gets a setting.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto refused = ReadHosts(c.text);
    EXPECT_EQ(refused.error, c.error);
    EXPECT_TRUE(refused.hosts.empty());
  }
}

// CheckFleet gives an empty string when the profile and the hosts can be applied together, and
// otherwise the reason.
TEST(Hosts, APerPrinterValueReachesOnePrinterOnly) {
  const auto profile = ReadProfile("receipt.buzzer = OFF\nnetwork.ip = 127.0.0.160\n");
  ASSERT_EQ(profile.error, "");
  const auto one = ReadHosts("127.0.0.150\n");
  const auto two = ReadHosts("127.0.0.150\n127.0.0.151\n");
  // With one printer, the profile's network.ip reaches only that printer and is accepted.
  EXPECT_EQ(cli::CheckFleet(profile, one.hosts), "");
  EXPECT_EQ(cli::CheckFleet(profile, two.hosts),
            "line 2: network.ip would give 2 printers the same value; give each printer its own "
            "on its hosts line (network.ip=VALUE)");
  const auto own = ReadHosts("127.0.0.150 network.ip=127.0.0.160\n127.0.0.151\n");
  EXPECT_EQ(cli::CheckFleet(ReadProfile("network.ip = 127.0.0.170\n"), own.hosts),
            "line 1: network.ip would give 2 printers the same value; give each printer its own "
            "on its hosts line (network.ip=VALUE)");
  EXPECT_EQ(cli::CheckFleet(ReadProfile("label.reprint = ON\nreceipt.buzzer = ON\n"),
                            ReadHosts("127.0.0.150 receipt.buzzer=OFF\n").hosts),
            "line 2 of the profile and line 1 of the hosts file both set receipt.buzzer");
}

}  // namespace
