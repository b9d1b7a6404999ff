/*
 * Reads the JSON form of a profile. ReadPositionedJson parses the text and records where each
 * value and member name starts, keyed by JSON pointer, plus the written text of each number.
 * EntryReader uses these records to check each array entry and to attach "line N, column M" to
 * every refusal. ReadJsonProfile stops at the first refused entry, then applies CheckWhole as the
 * text form does, and keeps the settings only when everything passes.
 */
#include "cli/profile_json.h"

#include <array>
#include <optional>

#include "cli/json_reading.h"

namespace cli {
namespace {

constexpr const char* kEntryShape = "{\"setting\": NAME, \"value\": VALUE}";

// "a string", "an array", ... for messages.
std::string KindName(const Json& value) {
  switch (value.type()) {
    case Json::value_t::object:
      return "an object";
    case Json::value_t::array:
      return "an array";
    case Json::value_t::string:
      return "a string";
    case Json::value_t::boolean:
      return "true or false";
    case Json::value_t::null:
      return "null";
    // All number types, and any type not listed above, are called "a number".
    default:
      return "a number";
  }
}

class EntryReader {
 public:
  EntryReader(std::string_view text, const PositionedJson& document)
      : text_(text), document_(document) {}

  // The place of a value (or of a member's name) as "line N, column M".
  std::string At(const std::string& pointer, bool name = false) const {
    const auto& places = name ? document_.nameAt : document_.valueAt;
    const auto found = places.find(pointer);
    // A pointer with no recorded place falls back to offset 0, the start of the text.
    return PositionText(text_, found == places.end() ? 0 : found->second);
  }

  // Checks the entry at `pointer` and adds its setting; the refusal with its place otherwise.
  std::optional<std::string> Read(const Json& item, const std::string& pointer,
                                  std::vector<ProfileSetting>& settings) const {
    if (!item.is_object()) {
      return At(pointer) + ": expected an object " + kEntryShape + ", not " + KindName(item);
    }
    // Unknown members are checked before missing ones, so {"setting": ..., "valu": ...} reports
    // "valu" as unknown rather than "value" as missing.
    for (const auto& [name, value] : item.items()) {
      if (name != "setting" && name != "value") {
        return At(MemberPointer(pointer, name), true) + ": unknown member \"" + Utf8Safe(name) +
               "\"; an entry is " + kEntryShape;
      }
    }
    for (const char* name : {"setting", "value"}) {
      if (!item.contains(name)) {
        return At(pointer) + ": the entry has no \"" + name + "\"; an entry is " + kEntryShape;
      }
    }
    const Json& setting = item["setting"];
    const Json& value = item["value"];
    if (!setting.is_string()) {
      return At(pointer + "/setting") + ": the setting name must be a string, not " +
             KindName(setting);
    }
    if (!value.is_string() && !value.is_number()) {
      return At(pointer + "/value") + ": the value must be a string or a number, not " +
             KindName(value);
    }
    // A number is taken as it was written.
    const std::string valueText =
        value.is_string() ? value.get<std::string>() : document_.numberText.at(pointer + "/value");
    ProfileSetting checked;
    std::string why;
    bool unknownName = false;
    if (!CheckSetting(setting.get<std::string>(), valueText, checked, why, unknownName)) {
      // The refusal points at the setting name when the name was unknown, otherwise at the value.
      return At(pointer + (unknownName ? "/setting" : "/value")) + ": " + why;
    }
    // An accepted entry is placed at the start of its object, which is where duplicate-setting
    // messages will point.
    checked.where = At(pointer);
    settings.push_back(std::move(checked));
    return std::nullopt;
  }

 private:
  std::string_view text_;
  const PositionedJson& document_;
};

}  // namespace

Profile ReadJsonProfile(std::string_view text) {
  Profile profile;
  const PositionedJson document = ReadPositionedJson(text);
  if (!document.error.empty()) {
    profile.error = PositionText(text, document.errorAt) + ": " + document.error;
    return profile;
  }
  const EntryReader reader(text, document);
  // A top-level object is refused here, even though ReadProfile sends texts starting with '{' to
  // this reader.
  if (!document.value.is_array()) {
    profile.error = reader.At("") + ": a JSON profile is an array of " + kEntryShape;
    return profile;
  }
  std::vector<ProfileSetting> settings;
  for (std::size_t i = 0; i < document.value.size(); ++i) {
    // Entries are addressed as "/0", "/1", and so on, matching the pointers recorded when the text
    // was parsed.
    if (auto refusal = reader.Read(document.value[i], "/" + std::to_string(i), settings)) {
      profile.error = *refusal;
      return profile;
    }
  }
  profile.error = CheckWhole(settings);
  if (profile.error.empty()) {
    profile.settings = std::move(settings);
  }
  return profile;
}

}  // namespace cli
