/*
 * Fits a picture into the preview area, keeping its proportions, and never makes it larger than it
 * is.
 */
#include "olvast/logo/preview_rule.h"

namespace olvast::logo {

PreviewPlacement PlacePreview(int width, int height, int areaWidth, int areaHeight) {
  if (width <= 0 || height <= 0 || areaWidth <= 0 || areaHeight <= 0) {
    return {};
  }
  if (width < areaWidth && height < areaHeight) {
    return {width, height, false};
  }
  const double widthRatio = static_cast<double>(width) / areaWidth;
  const double heightRatio = static_cast<double>(height) / areaHeight;
  // Example: 800x400 in a 400x400 area gives ratios 2 and 1, so the picture is 400 by 200. A
  // picture exactly the area's size also comes here; it keeps its size but has scaled set.
  if (heightRatio < widthRatio) {
    return {areaWidth, static_cast<int>(static_cast<double>(areaWidth) / width * height), true};
  }
  return {static_cast<int>(static_cast<double>(areaHeight) / height * width), areaHeight, true};
}

}  // namespace olvast::logo
