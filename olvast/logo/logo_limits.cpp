/*
 * Gives each paper's picture limits, and formats the dialog's size lines and the message refusing
 * a picture that goes over them.
 */
#include "olvast/logo/logo_limits.h"

namespace olvast::logo {

LogoLimits LimitsFor(LogoPaper paper) {
  return paper == LogoPaper::Pos80 ? LogoLimits{576, 600} : LogoLimits{384, 600};
}

std::string MaxSizeLine(const LogoLimits& limits) {
  return "Max BMP Size: " + std::to_string(limits.maxWidth) + " x " +
         std::to_string(limits.maxHeight) + " dots";
}

std::string CurrentSizeLine(int width, int height) {
  return std::string(kNoSizeLine) + " " + std::to_string(width) + " x " + std::to_string(height);
}

std::optional<std::string> PictureSizeRefusal(int width, int height, const LogoLimits& limits) {
  // The limits are inclusive: on POS58 a 384-wide picture passes and a 385-wide one is refused.
  // When both width and height are over, only the width is reported.
  if (width > limits.maxWidth) {
    return "The width of the bitmap should not exceed " + std::to_string(limits.maxWidth) +
           " pixels!";
  }
  if (height > limits.maxHeight) {
    return "The height of the bitmap should not exceed " + std::to_string(limits.maxHeight) +
           " pixels!";
  }
  return std::nullopt;
}

}  // namespace olvast::logo
