#pragma once

#include <string>

#include "platform/string_table.h"
#include "platform/ui_language.h"

namespace varnex::texts {

using platform::StringTable;

// The table built into the program.
const StringTable& VarnexStrings();

// The current UI language and the lookup in it; the main window switches the language.
class UiTexts {
 public:
  explicit UiTexts(platform::UiLanguage language, const StringTable& table = VarnexStrings())
      : language_(language), table_(table) {}

  platform::UiLanguage language() const { return language_; }
  void SetLanguage(platform::UiLanguage language) { language_ = language; }
  const std::string& Text(int id) const { return table_.Text(id, language_); }

 private:
  platform::UiLanguage language_;
  const StringTable& table_;
};

}  // namespace varnex::texts
