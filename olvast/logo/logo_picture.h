#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace olvast::logo {

// A decoded picture as the logo download needs it: its size and, row by row from the top, each
// pixel's colour as 0xRRGGBB.
struct LogoPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> rgb;

  // Whether the pixels fill the stated size exactly.
  bool consistent() const {
    return width >= 0 && height >= 0 &&
           rgb.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  }
};

}  // namespace olvast::logo
