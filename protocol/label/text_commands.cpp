/*
 * Builds the label text commands as ASCII lines ending in CR LF: print direction, density, media
 * sensor and three fixed commands. Each builder turns the text a list shows into bytes through
 * AsciiCommand. The one exception is a sensor text that matches no known name, which goes from
 * UTF-8 to UTF-16 to GBK instead.
 */
#include "protocol/label/text_commands.h"

#include <string>

#include "platform/gbk.h"
#include "protocol/label/ascii_command.h"
#include "protocol/label/text_numbers.h"
#include "protocol/utf8_text.h"

namespace protocol::label {
namespace {

// A 55 x 40 mm label with a 3 mm gap, the word TEST in font 8 magnified 5 by 5, and a box.
constexpr std::string_view kTestLabel =
    "SIZE 55 mm,40 mm\r\n"
    "GAP 3 mm, 0 mm\r\n"
    "CLS\r\n"
    "TEXT 0, 90, \"8\", 0, 5, 5, \"TEST\"\r\n"
    "BOX 1, 1, 440, 300, 3\r\n"
    "PRINT 1, 1\r\n";
// Ties the literal to the length the header publishes, so editing the label without updating
// kTestLabelLength stops the build.
static_assert(kTestLabel.size() == kTestLabelLength);

}  // namespace

Bytes BuildDirection(std::string_view shownText) {
  // Only the exact text "0" selects direction 0; "00", " 0" or an empty text all give DIRECTION 1.
  return AsciiCommand(shownText == "0" ? "DIRECTION 0\r\n" : "DIRECTION 1\r\n");
}

Bytes BuildDensity(std::string_view shownText) {
  // ParseWholeNumber takes the leading whole number, so "12x" sends "DENSITY 12" and a text
  // without digits sends "DENSITY 0"; nothing here keeps the value within 0 to 15.
  return AsciiCommand("DENSITY " + std::to_string(ParseWholeNumber(shownText)) + "\r\n");
}

Bytes BuildSetSensor(std::string_view shownText, const SensorNames& names) {
  Bytes bytes = AsciiCommand("SET SENSOR ");
  std::string_view kind;
  if (shownText == names.gap) {
    kind = "GAP";
  } else if (shownText == names.blackMark) {
    kind = "MARK";
  } else if (shownText == names.continuous) {
    kind = "CONTIN";
  }
  // A matched name contributes its ASCII keyword, while any other shown text is re-encoded and
  // sent as it is.
  const Bytes tail =
      kind.empty() ? platform::ToGbk(protocol::Utf8ToUtf16(shownText)) : AsciiCommand(kind);
  bytes.insert(bytes.end(), tail.begin(), tail.end());
  bytes.push_back('\r');
  bytes.push_back('\n');
  return bytes;
}

Bytes BuildFixedCommand(FixedCommand command) {
  switch (command) {
    case FixedCommand::CalibrateSensor:
      return AsciiCommand("GAPDETEC\r\n");
    case FixedCommand::AdVisualization:
      return AsciiCommand("AD_DETEC\r\n");
    case FixedCommand::TestLabel:
      return AsciiCommand(kTestLabel);
  }
  // Reached only for a value outside the three enumerators, and then gives no bytes at all.
  return {};
}

}  // namespace protocol::label
