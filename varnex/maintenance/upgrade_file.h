#pragma once

#include <filesystem>
#include <string_view>
#include <variant>

#include "varnex/maintenance/upgrade_plan.h"

namespace varnex::maintenance {

// Texts held in code, the same in both UI languages.
inline constexpr std::string_view kNoticeCaption = "提示";
inline constexpr std::string_view kFontOpenFailed = "打开文件失败！";
inline constexpr std::string_view kReadFailed = "读取文件失败！";
inline constexpr std::string_view kProgramOpenFailed = "File open failed！";

// Why an upgrade file is refused, as its message box shows it (UTF-8). An empty caption means
// the program's name.
struct FileRefusal {
  std::string_view caption;
  std::string_view text;
};

using UpgradeFile = std::variant<Bytes, FileRefusal>;

// Reads the bytes of an upgrade file that the upgrade sends (SentBytes of them), or says why it
// cannot: a file that does not open, or is not a regular file (a FIFO or a device could block the
// window), gives "打开文件失败！" titled "提示" for a font library and "File open failed！" for
// a printer program; a short read, or a printer program too large for one send, gives
// "读取文件失败！" titled "提示". A refused file sends nothing.
UpgradeFile ReadUpgradeFile(const std::filesystem::path& path, UpgradeKind kind);

}  // namespace varnex::maintenance
