#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "protocol/logo/bmp_blocks.h"

namespace protocol::logo {

// The colours of a BMP file's pixels as the logo conversion reads them.
struct BmpPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> colours;  // 0xRRGGBB, row by row from the top-left pixel
};

// The pixels of accepted blocks, each through the palette for indexed files.
BmpPicture PictureOf(const BmpBlocks& blocks);

// The picture of a file that the logo download would convert on some paper; nothing for a file
// it refuses (the download then reports why).
std::optional<BmpPicture> LoadBmpPicture(const std::filesystem::path& path);

}  // namespace protocol::logo
