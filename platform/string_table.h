#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/ui_language.h"

namespace platform {

// User-interface texts by numeric id, once in English and once in Simplified Chinese, as a
// program's resources hold them.
class StringTable {
 public:
  // Reads lines "id<TAB>English<TAB>Chinese"; "#" lines and blank lines are skipped, "\n" in a
  // text stands for a line break.
  static StringTable Parse(std::string_view tsv);

  // The text of an id in a language; an empty string for an unknown id.
  const std::string& Text(int id, UiLanguage language) const;
  bool Contains(int id) const { return entries_.count(id) != 0; }
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::string english;
    std::string chinese;
  };
  std::map<int, Entry> entries_;
};

}  // namespace platform
