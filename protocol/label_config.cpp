/*
 * Builds label configuration commands from a constant table. Each ConfigRow holds a prefix, its
 * list entries with their value bytes, an optional suffix and a default entry. BuildConfig finds
 * the row by enumerator value and writes the prefix, then the byte of the exactly matching entry
 * (or 00), then the suffix. The static_asserts make the build fail unless rows follow the
 * enumeration and every default is one of its row's choices, which RowOf and DefaultIndex rely on.
 * BuildSensorTubeType stands apart and chooses its byte by list position.
 */
#include "protocol/label_config.h"

#include <algorithm>

namespace protocol::label {
namespace {

// Command language: 1F 1B 1F FB n.
constexpr std::uint8_t kCommandLanguagePrefix[] = {0x1F, 0x1B, 0x1F, 0xFB};
// Entries stay in the list's order, since DefaultIndex reports a position in this array.
constexpr Choice kCommandLanguageChoices[] = {{"TSPL", 0x01}, {"CPCL", 0x02}, {"ESC/POS", 0x00}};

// Reprint: 1F 1B 16 0A n.
constexpr std::uint8_t kReprintPrefix[] = {0x1F, 0x1B, 0x16, 0x0A};
constexpr Choice kReprintChoices[] = {{"ON", 0x01}, {"OFF", 0x00}};

// Sensor intensity: 1F 1B 16 06 n 00 (250, 186 or 50).
constexpr std::uint8_t kSensorIntensityPrefix[] = {0x1F, 0x1B, 0x16, 0x06};
constexpr Choice kSensorIntensityChoices[] = {
    {"level_1", 0xFA}, {"level_2", 0xBA}, {"level_3", 0x32}};
// Only this row has bytes after the value; the other rows use kEmpty.
constexpr std::uint8_t kSensorIntensitySuffix[] = {0x00};

// Supply voltage: 1F 1B 17 02 n.
constexpr std::uint8_t kSupplyVoltagePrefix[] = {0x1F, 0x1B, 0x17, 0x02};
constexpr Choice kSupplyVoltageChoices[] = {{"100V", 0x01}, {"110-220V", 0x00}};

// No bytes after the value.
constexpr std::span<const std::uint8_t> kEmpty{};

// In the order of the enumeration.
constexpr ConfigRow kRows[] = {
    {ConfigSetting::CommandLanguage, "Command language", kCommandLanguagePrefix,
     kCommandLanguageChoices, kEmpty, "TSPL"},
    {ConfigSetting::Reprint, "Reprint", kReprintPrefix, kReprintChoices, kEmpty, "ON"},
    {ConfigSetting::SensorIntensity, "Sensor intensity", kSensorIntensityPrefix,
     kSensorIntensityChoices, kSensorIntensitySuffix, "level_2"},
    {ConfigSetting::SupplyVoltage, "Supply voltage", kSupplyVoltagePrefix, kSupplyVoltageChoices,
     kEmpty, "110-220V"},
};

// RowOf indexes kRows by enumerator value, which only works while row i describes setting i.
static_assert(protocol::RowsFollowEnumeration(kRows),
              "kRows must list the settings in enumeration order");
// Guarantees that DefaultIndex always has an entry to find.
static_assert(protocol::EveryDefaultIsAChoice(kRows),
              "every default must be one of its row's choices");

}  // namespace

std::size_t ConfigRow::DefaultIndex() const {
  // The position of the default text among the entries; for sensor intensity, "level_2" gives 1.
  return protocol::IndexOfChoice(choices, defaultChoice);
}

std::vector<std::string_view> ConfigRow::ChoiceTexts() const {
  return protocol::ChoiceTexts(choices);
}

std::span<const ConfigRow> ConfigRows() {
  return kRows;
}

const ConfigRow& RowOf(ConfigSetting setting) {
  // Plain array indexing by enumerator value, relying on the order that the first static_assert
  // checks.
  return kRows[static_cast<std::size_t>(setting)];
}

Bytes BuildConfig(ConfigSetting setting, std::string_view shownText) {
  const ConfigRow& row = RowOf(setting);
  Bytes bytes(row.prefix.begin(), row.prefix.end());
  // For "level_2" under sensor intensity this gives 1F 1B 16 06 BA 00. An unknown text also gives
  // 00, which is the same byte as the ESC/POS entry.
  bytes.push_back(protocol::ValueOfChoice(row.choices, shownText).value_or(0x00));
  bytes.insert(bytes.end(), row.suffix.begin(), row.suffix.end());
  return bytes;
}

Bytes BuildSensorTubeType(int selectedIndex) {
  // Index 0 gives 01; any other index, including -1, gives 00.
  return Bytes{0x1F, 0x1B, 0x16, 0x0B, static_cast<std::uint8_t>(selectedIndex == 0 ? 0x01 : 0x00)};
}

}  // namespace protocol::label
