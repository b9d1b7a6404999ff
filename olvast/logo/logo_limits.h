#pragma once

#include <optional>
#include <string>

namespace olvast::logo {

// The paper the logo is meant for; it sets the largest picture accepted.
enum class LogoPaper { Pos58, Pos80 };

struct LogoLimits {
  int maxWidth = 0;
  int maxHeight = 0;
};

// POS58: 384 x 600 dots, POS80: 576 x 600.
LogoLimits LimitsFor(LogoPaper paper);

// "Max BMP Size: 384 x 600 dots".
std::string MaxSizeLine(const LogoLimits& limits);
// "Current BMP Size: 10 x 10"; "Current BMP Size:" alone before any picture is shown.
std::string CurrentSizeLine(int width, int height);
inline constexpr const char* kNoSizeLine = "Current BMP Size:";

// The message refusing a picture beyond the limits (width checked first), or none.
std::optional<std::string> PictureSizeRefusal(int width, int height, const LogoLimits& limits);

// The dialog's messages.
inline constexpr const char* kNoPicture = "Please load a BMP file first!";
inline constexpr const char* kDownloadFailed =
    "Download failed, please make sure your printer is properly connected!";
inline constexpr const char* kDownloaded = "Logo downloaded successfully";
inline constexpr const char* kClearFailed =
    "Command failed, please make sure your printer is properly connected!";
inline constexpr const char* kCleared = "Logo cleared successfully!";

}  // namespace olvast::logo
