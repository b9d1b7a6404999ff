/*
 * Builds the catalogue of sendable settings once and turns a command-line value into bytes.
 * MakeSettings gathers, in this order, the receipt and label list rows, the label page settings,
 * and the Bluetooth and wired network settings. Settings keeps that list in a function-local
 * static built on first use, and FindSetting searches it by exact name. BuildSetting checks a list
 * value against the choices before calling the setting's builder, and it records the value as
 * sent.
 */
#include "cli/setting_catalogue.h"

#include <algorithm>
#include <cctype>

#include "cli/label_values.h"
#include "cli/typed_values.h"
#include "protocol/label_config.h"
#include "protocol/receipt_settings.h"

namespace cli {
namespace {

namespace bt = protocol::bluetooth;
namespace wired = protocol::wired;

// "Print mode" -> "print-mode".
std::string CommandLineName(std::string_view family, std::string_view caption) {
  std::string name(family);
  name += '.';
  // Spaces become hyphens and every other character is lowercased, so family "label" and caption
  // "Paper Type" give "label.paper-type".
  for (char c : caption) {
    name += c == ' ' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return name;
}

std::vector<std::string> Texts(std::span<const protocol::Choice> choices) {
  std::vector<std::string> texts;
  for (const protocol::Choice& choice : choices) {
    texts.emplace_back(choice.text);
  }
  return texts;
}

// A setting chosen from a list of one of the shared tables.
template <typename Row, typename Builder>
Setting ListSetting(std::string_view family, const Row& row, Builder builder) {
  // The row's choice texts double as the accepted values. The builder gets the row's setting id
  // and the chosen text, and this lambda never returns a refusal.
  return Setting{CommandLineName(family, row.name), std::string(row.name), Texts(row.choices),
                 "CHOICE", [which = row.setting, builder](const std::string& value) {
                   return Built{builder(which, value), {}};
                 }};
}

// The choices of the Bluetooth page's baud list, in its order.
std::vector<std::string> BluetoothBaudTexts() {
  return std::vector<std::string>(bt::kPageBaudChoices.begin(), bt::kPageBaudChoices.end());
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return lower;
}

// The choice `value` names: itself, or the one choice equal to it but for case when no two
// choices differ only by case; nullptr for none.
const std::string* MatchingChoice(const std::vector<std::string>& choices,
                                  const std::string& value) {
  const auto exact = std::find(choices.begin(), choices.end(), value);
  if (exact != choices.end()) {
    return &*exact;
  }
  // Case-insensitive pass: a second match means the value is ambiguous. With choices "On" and
  // "ON", the value "on" matches none, while "on" against only "On" gives "On".
  const std::string* found = nullptr;
  for (const std::string& choice : choices) {
    if (Lower(choice) == Lower(value)) {
      if (found != nullptr) {
        return nullptr;  // two choices differ only by case: case decides
      }
      found = &choice;
    }
  }
  return found;
}

std::vector<Setting> MakeSettings() {
  std::vector<Setting> settings;
  for (const auto& row : protocol::receipt::SettingRows()) {
    settings.push_back(ListSetting("receipt", row, protocol::receipt::BuildSetting));
  }
  for (const auto& row : protocol::label::ConfigRows()) {
    settings.push_back(ListSetting("label", row, protocol::label::BuildConfig));
  }
  for (Setting& setting : LabelPageSettings()) {
    settings.push_back(std::move(setting));
  }
  settings.push_back({"bluetooth.name",
                      "Bluetooth name",
                      {},
                      "TEXT (at most 20 GBK bytes)",
                      [](const std::string& v) { return BluetoothText(bt::Command::Name, v); }});
  settings.push_back({"bluetooth.pin",
                      "Bluetooth password",
                      {},
                      "TEXT (at most 20 GBK bytes)",
                      [](const std::string& v) { return BluetoothText(bt::Command::Pin, v); }});
  settings.push_back(
      {"bluetooth.baud", "Bluetooth baud rate", BluetoothBaudTexts(), "CHOICE",
       [](const std::string& v) {
         // Through BuildSetting, the value reaching this builder is already one of the page's baud
         // texts.
         const auto code = protocol::ValueOfChoice(bt::kBaudCodes, v);
         return Built{bt::HeadWith(bt::Command::Baud, bt::kFirstPosition, *code), {}};
       }});
  // The trailing true marks a per-printer value; only the IP and MAC address entries set it.
  settings.push_back({"network.ip",
                      "IP address",
                      {},
                      "A.B.C.D",
                      [](const std::string& v) { return WiredAddress(wired::Address::Ip, v); },
                      true});
  settings.push_back({"network.mask", "Subnet mask", {}, "A.B.C.D", [](const std::string& v) {
                        return WiredAddress(wired::Address::SubnetMask, v);
                      }});
  settings.push_back({"network.gateway", "Gateway", {}, "A.B.C.D", [](const std::string& v) {
                        return WiredAddress(wired::Address::Gateway, v);
                      }});
  settings.push_back({"network.mac", "MAC address", {}, "XX:XX:XX:XX:XX:XX", WiredMac, true});
  return settings;
}

}  // namespace

const std::vector<Setting>& Settings() {
  // Built on the first call. C++ runs this initialisation once even with concurrent callers, and
  // the reference and Setting pointers stay valid for the rest of the program.
  static const std::vector<Setting> settings = MakeSettings();
  return settings;
}

const Setting* FindSetting(std::string_view name) {
  const auto& settings = Settings();
  const auto found = std::find_if(settings.begin(), settings.end(),
                                  [name](const Setting& s) { return s.name == name; });
  return found == settings.end() ? nullptr : &*found;
}

Built BuildSetting(const Setting& setting, const std::string& value) {
  // For typed settings the builder validates. A refusal gets the expected form appended, e.g.
  // "...; network.ip expects A.B.C.D", and an accepted value is recorded as typed.
  if (setting.choices.empty()) {
    Built built = setting.build(value);
    if (!built.error.empty()) {
      built.error += "; " + setting.name + " expects " + setting.valueHint;
    } else {
      built.value = value;
    }
    return built;
  }
  // A list value must match a choice. An unmatched one gets a message listing every choice and no
  // bytes, and the builder is not called.
  const std::string* choice = MatchingChoice(setting.choices, value);
  if (choice == nullptr) {
    std::string message =
        "\"" + value + "\" is not a choice of " + setting.name + "; choose one of:";
    for (const std::string& each : setting.choices) {
      message += " " + each;
    }
    return Built{{}, message};
  }
  // The builder gets the choice's own spelling, so a value typed in another case reaches the
  // tables and the report as the list spells it.
  Built built = setting.build(*choice);
  built.value = *choice;
  return built;
}

}  // namespace cli
