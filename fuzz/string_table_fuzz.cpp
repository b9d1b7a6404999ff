// The string-table loader on any text: it skips what is not a line of id, English and Chinese.
#include <string_view>

#include "varnex/texts/string_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto table = varnex::texts::StringTable::Parse(
      std::string_view(reinterpret_cast<const char*>(data), size));
  table.Text(105, platform::UiLanguage::Chinese);
  return 0;
}
