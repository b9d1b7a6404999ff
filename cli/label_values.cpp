/*
 * Builds the catalogue entries for the label page. Each entry has a key, a caption, its list of
 * choices, a hint for the value and a function that turns the value text into Built bytes or a
 * message. List choices come from the page's combo definitions: the fixed texts first, then
 * string-table texts in English. The builders hand the value to the protocol's label functions.
 * FromOutcome joins an outcome's writes into one byte sequence or turns a refusal into its
 * message.
 */
#include "cli/label_values.h"

#include <algorithm>
#include <string>

#include "cli/window_texts.h"
#include "platform/gbk.h"
#include "protocol/label/model_text.h"
#include "protocol/label/page_choices.h"
#include "protocol/label/paper_size.h"
#include "protocol/label/text_commands.h"
#include "protocol/label_config.h"
#include "protocol/utf8_text.h"

namespace cli {
namespace {

namespace label = protocol::label;

// String-table id of the message given when GBK conversion is unavailable.
constexpr int kGbkUnavailableText = 308;

// The entries of one of the page's lists as the English page shows them.
std::vector<std::string> ListTexts(label::Combo combo) {
  const label::ComboChoices choices = label::ChoicesOf(combo);
  std::vector<std::string> texts(choices.texts.begin(), choices.texts.end());
  // Texts from the string table follow the fixed texts, so an entry's index counts in this
  // combined order.
  for (const int id : choices.stringIds) {
    texts.push_back(WindowText(id));
  }
  return texts;
}

// What the page would send or show for a press, as one write; texts from the string table in
// English.
Built FromOutcome(const protocol::Outcome& outcome) {
  // A refusal with a string id is formatted from the table with its arguments. Otherwise the
  // refusal's own text is used, and no bytes are given.
  if (outcome.IsRefused()) {
    return Built{{},
                 outcome.refusalTextId != 0 ? WindowText(outcome.refusalTextId, outcome.refusalArgs)
                                            : std::string(outcome.refusal)};
  }
  Built built;
  // Every write of the press is appended in order to make one byte sequence.
  for (const protocol::Bytes& send : outcome.sends) {
    built.bytes.insert(built.bytes.end(), send.begin(), send.end());
  }
  return built;
}

// "WIDTHxHEIGHT" as the page's two edits; without an "x" the height is empty.
Built PaperSize(const std::string& value, label::Unit unit) {
  // "100x150" gives "100" and "150". "100" gives "100" and "". "100x150x2" gives "150x2" as the
  // height, and BuildPaperSize's checks deal with it. The parts go in as UTF-16, the form the
  // page's edits hold.
  const auto x = value.find('x');
  const std::string width = value.substr(0, x);
  const std::string height = x == std::string::npos ? std::string() : value.substr(x + 1);
  return FromOutcome(
      label::BuildPaperSize(protocol::Utf8ToUtf16(width), protocol::Utf8ToUtf16(height), unit));
}

Built ModelText(const std::string& value) {
  try {
    return FromOutcome(label::BuildModelText(protocol::Utf8ToUtf16(value)));
  } catch (const platform::GbkUnavailable&) {
    return Built{{}, WindowText(kGbkUnavailableText)};
  }
}

Built MediaSensor(const std::string& value) {
  const std::vector<std::string> names = ListTexts(label::Combo::MediaSensor);
  // The builder receives the first three entries of the list as the names it accepts.
  return Built{label::BuildSetSensor(value, {names[0], names[1], names[2]}), {}};
}

Built SensorTubeType(const std::string& value) {
  const std::vector<std::string> names = ListTexts(label::Combo::SensorTubeType);
  // The index is the value's position in the list. A value not in the list gives the list's
  // length.
  const auto index = std::find(names.begin(), names.end(), value) - names.begin();
  return Built{label::BuildSensorTubeType(static_cast<int>(index)), {}};
}

}  // namespace

// Direction and density pass the chosen text straight to their builders. Entries with an empty
// list take free text, described by their hint.
std::vector<Setting> LabelPageSettings() {
  return {
      {"label.direction", "Direction", ListTexts(label::Combo::Direction), "CHOICE",
       [](const std::string& v) {
         return Built{label::BuildDirection(v), {}};
       }},
      {"label.density", "Density", ListTexts(label::Combo::Density), "CHOICE",
       [](const std::string& v) {
         return Built{label::BuildDensity(v), {}};
       }},
      {"label.media-sensor", "Media sensor", ListTexts(label::Combo::MediaSensor), "CHOICE",
       MediaSensor},
      {"label.sensor-tube-type", "Sensor tube type", ListTexts(label::Combo::SensorTubeType),
       "CHOICE", SensorTubeType},
      {"label.paper-size",
       "Paper size in millimetres",
       {},
       "WIDTHxHEIGHT (e.g. 100x150)",
       [](const std::string& v) { return PaperSize(v, label::Unit::Millimetres); }},
      {"label.paper-size-inch",
       "Paper size in inches",
       {},
       "WIDTHxHEIGHT (e.g. 3.94x5.91)",
       [](const std::string& v) { return PaperSize(v, label::Unit::Inches); }},
      {"label.model", "Model text", {}, "TEXT (at most 32 GBK bytes)", ModelText},
  };
}

}  // namespace cli
