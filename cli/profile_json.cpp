#include "cli/profile_json.h"

#include <array>
#include <optional>

#include "cli/json_value.h"

namespace cli {
namespace {

using json::Position;
using json::Value;

constexpr const char* kEntryShape = "{\"setting\": NAME, \"value\": VALUE}";

struct Refusal {
  Position at;
  std::string why;
};

// The two members of one entry.
struct Entry {
  const Value* setting = nullptr;
  const Value* value = nullptr;
};

std::optional<Refusal> ReadEntry(const Value& item, Entry& entry) {
  if (item.kind != Value::Kind::Object) {
    return Refusal{item.at, std::string("expected an object ") + kEntryShape + ", not " +
                                json::KindName(item.kind)};
  }
  for (const json::Member& member : item.members) {
    const Value** slot = member.name == "setting" ? &entry.setting
                         : member.name == "value" ? &entry.value
                                                  : nullptr;
    if (slot == nullptr) {
      return Refusal{member.at,
                     "unknown member \"" + member.name + "\"; an entry is " + kEntryShape};
    }
    if (*slot != nullptr) {
      return Refusal{member.at, "the member \"" + member.name + "\" is given twice"};
    }
    *slot = &member.value;
  }
  for (const auto& [slot, name] : std::array<std::pair<const Value*, const char*>, 2>{
           {{entry.setting, "setting"}, {entry.value, "value"}}}) {
    if (slot == nullptr) {
      return Refusal{item.at,
                     std::string("the entry has no \"") + name + "\"; an entry is " + kEntryShape};
    }
  }
  if (entry.setting->kind != Value::Kind::String) {
    return Refusal{entry.setting->at,
                   "the setting name must be a string, not " + json::KindName(entry.setting->kind)};
  }
  if (entry.value->kind != Value::Kind::String && entry.value->kind != Value::Kind::Number) {
    return Refusal{entry.value->at, "the value must be a string or a number, not " +
                                        json::KindName(entry.value->kind)};
  }
  return std::nullopt;
}

std::optional<Refusal> ReadEntries(const Value& document, Profile& profile) {
  if (document.kind != Value::Kind::Array) {
    return Refusal{document.at, std::string("a JSON profile is an array of ") + kEntryShape};
  }
  for (const Value& item : document.items) {
    Entry entry;
    if (auto refusal = ReadEntry(item, entry)) {
      return refusal;
    }
    std::string why;
    const SettingRefusal refused = AddSetting(profile, entry.setting->text, entry.value->text, why);
    if (refused != SettingRefusal::None) {
      const Value& where = refused == SettingRefusal::UnknownName ? *entry.setting : *entry.value;
      return Refusal{where.at, why};
    }
  }
  return std::nullopt;
}

}  // namespace

Profile ReadJsonProfile(std::string_view text) {
  Profile profile;
  const json::Document document = json::ReadJson(text);
  if (!document.error.empty()) {
    profile.error = json::PositionText(document.errorAt) + ": " + document.error;
    return profile;
  }
  if (const auto refusal = ReadEntries(document.value, profile)) {
    profile = Profile{};
    profile.error = json::PositionText(refusal->at) + ": " + refusal->why;
    return profile;
  }
  if (profile.settings == 0) {
    profile.error = "the profile lists no setting";
  }
  return profile;
}

}  // namespace cli
