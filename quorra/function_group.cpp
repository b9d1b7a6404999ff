#include "quorra/function_group.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "protocol/label_config.h"
#include "protocol/receipt_actions.h"
#include "protocol/receipt_settings.h"

namespace quorra {
namespace {

using protocol::label::ConfigSetting;
using protocol::receipt::FixedAction;
using protocol::receipt::Setting;

// The command a button sends: a fixed action, or a setting of the receipt or label tables.
struct Shared {
  std::optional<FixedAction> action;
  std::optional<Setting> receipt;
  std::optional<ConfigSetting> label;
};

// How a list text finds its value in the shared table: by the same text, or (for the lists that
// offer a table's entries under names of their own) by its position in the list.
enum class Lookup { ByText, ByPosition };

struct Row {
  FunctionButton button;
  Shared shared;
  Lookup lookup;
  std::uint8_t fallback;
};

constexpr std::string_view kPrintModes[] = {"ASCII", "Chinese"};
constexpr std::string_view kOnOff[] = {"ON", "OFF"};
constexpr std::string_view kDensities[] = {"Level1_Light", "Level2_Light", "Level3_Dark",
                                           "Level4_Dark"};
constexpr std::string_view kSerialBauds[] = {"9600", "19200", "38400", "57600", "115200", "1200"};
// The character set entries (GB18030, BIG5, Japanese) under the names this program shows.
constexpr std::string_view kFonts[] = {"Font_1", "Font_2", "Font_3"};
constexpr std::string_view kCommandLanguages[] = {"ESC/POS", "TSPL", "CPCL"};

const Row kRows[] = {
    {{1041, 1032, kPrintModes, 0}, {{}, Setting::PrintMode, {}}, Lookup::ByText, 0x01},
    {{1043, 1033, kOnOff, 0}, {{}, Setting::Buzzer, {}}, Lookup::ByText, 0x01},
    {{1044, 1034, kOnOff, 0}, {{}, Setting::Cutter, {}}, Lookup::ByText, 0x01},
    {{1042, 1035, kDensities, 2}, {{}, Setting::PrintDensity, {}}, Lookup::ByText, 0x03},
    {{1045, 1046, kSerialBauds, 4}, {{}, Setting::SerialBaudRate, {}}, Lookup::ByText, 0x01},
    {{1048, 1049, kFonts, 0}, {{}, Setting::CharacterSet, {}}, Lookup::ByPosition, 0x00},
    {{1050, 1051, kCommandLanguages, 0},
     {{}, {}, ConfigSetting::CommandLanguage},
     Lookup::ByText,
     0x00},
    {{1040, 0, {}, 0}, {FixedAction::SelfTestPage, {}, {}}, Lookup::ByText, 0x00},
    {{1047, 0, {}, 0}, {FixedAction::RestoreFactorySettings, {}, {}}, Lookup::ByText, 0x00},
};

const std::vector<FunctionButton>& ButtonList() {
  static const std::vector<FunctionButton> buttons = [] {
    std::vector<FunctionButton> list;
    for (const Row& row : kRows) {
      list.push_back(row.button);
    }
    return list;
  }();
  return buttons;
}

// The shared table row's bytes before and after the value, and its entries.
struct TableRow {
  std::span<const std::uint8_t> prefix;
  std::span<const protocol::Choice> choices;
  std::span<const std::uint8_t> suffix;
};

TableRow TableRowOf(const Shared& shared) {
  if (shared.receipt) {
    const auto& row = protocol::receipt::RowOf(*shared.receipt);
    return {row.prefix, row.choices, {}};
  }
  const auto& row = protocol::label::RowOf(*shared.label);
  return {row.prefix, row.choices, row.suffix};
}

std::uint8_t ValueOf(const Row& row, const TableRow& table, std::string_view listText) {
  const auto& entries = row.button.entries;
  const auto offered = std::find(entries.begin(), entries.end(), listText);
  if (offered == entries.end()) {
    return row.fallback;
  }
  if (row.lookup == Lookup::ByPosition) {
    return table.choices[static_cast<std::size_t>(offered - entries.begin())].value;
  }
  return protocol::ValueOfChoice(table.choices, listText).value_or(row.fallback);
}

}  // namespace

std::span<const FunctionButton> FunctionButtons() {
  return ButtonList();
}

Bytes FunctionCommand(int button, std::string_view listText) {
  const auto found = std::find_if(std::begin(kRows), std::end(kRows),
                                  [button](const Row& row) { return row.button.button == button; });
  if (found == std::end(kRows)) {
    return {};
  }
  if (found->shared.action) {
    return protocol::receipt::BuildFixedAction(*found->shared.action);
  }
  const TableRow table = TableRowOf(found->shared);
  Bytes bytes(table.prefix.begin(), table.prefix.end());
  bytes.push_back(ValueOf(*found, table, listText));
  bytes.insert(bytes.end(), table.suffix.begin(), table.suffix.end());
  return bytes;
}

}  // namespace quorra
