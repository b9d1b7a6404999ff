/*
 * Describes how each drop-down list of the label page is filled. Four lists take their texts and
 * default from the label configuration table. The others have fixed texts or string-table ids and
 * a default set here.
 */
#include "protocol/label/page_choices.h"

#include "protocol/label_config.h"

namespace protocol::label {
namespace {

using protocol::label::ConfigRow;
using protocol::label::ConfigSetting;
using protocol::label::RowOf;

ComboChoices FromConfigRow(int controlId, ConfigSetting setting) {
  const ConfigRow& row = RowOf(setting);
  // The stringIds stay empty, so these lists count as language-independent.
  return ComboChoices{controlId, row.ChoiceTexts(), {}, row.DefaultIndex()};
}

}  // namespace

ComboChoices ChoicesOf(Combo combo) {
  switch (combo) {
    case Combo::Direction:
      return ComboChoices{1070, {"0", "1"}, {}, 0};
    case Combo::MediaSensor:
      return ComboChoices{
          1067, {}, {kGapPaperStringId, kBlackMarkPaperStringId, kContinuousPaperStringId}, 0};
    case Combo::CommandLanguage:
      return FromConfigRow(1073, ConfigSetting::CommandLanguage);
    case Combo::Density:
      // Index 8 selects the text "8".
      return ComboChoices{
          1076,
          {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15"},
          {},
          8};
    case Combo::Reprint:
      return FromConfigRow(1079, ConfigSetting::Reprint);
    case Combo::SensorIntensity:
      return FromConfigRow(1082, ConfigSetting::SensorIntensity);
    case Combo::SensorTubeType:
      // Index 1 selects the reflector tube entry.
      return ComboChoices{1085, {}, {kCounterTubeStringId, kReflectorTubeStringId}, 1};
    case Combo::SupplyVoltage:
      return FromConfigRow(1088, ConfigSetting::SupplyVoltage);
  }
  // Reached only for a value outside the enumeration, and gives control id 0 with no entries.
  return {};
}

}  // namespace protocol::label
