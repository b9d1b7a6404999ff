/*
 * Turns accepted BMP blocks into a top-down array of 0xRRGGBB colours. PictureOf walks the rows
 * from the top, finding each stored row by stride because the file keeps rows bottom-up.
 * StoredPixel decodes 1-bit and 8-bit pixels through PaletteColour and 24-bit pixels from BGR
 * bytes.
 */
#include "protocol/logo/bmp_picture.h"

namespace protocol::logo {

namespace {

// The colour of the pixel at column x of a stored row.
std::uint32_t StoredPixel(const BmpBlocks& blocks, const std::uint8_t* row, int x) {
  switch (blocks.layout.bitCount) {
    case 1:
      // The leftmost pixel sits in a byte's high bit: x = 10 reads byte 1 shifted right by 5.
      return PaletteColour(blocks.palette, (row[x / 8] >> (7 - x % 8)) & 1);
    case 8:
      // An index past the stored palette comes back black from PaletteColour.
      return PaletteColour(blocks.palette, row[x]);
    default: {
      // Only 24-bit files reach this case, since the layout accepts just 1, 8 and 24 bits.
      const std::uint8_t* bgr = row + 3 * static_cast<std::size_t>(x);
      return (std::uint32_t{bgr[2]} << 16) | (std::uint32_t{bgr[1]} << 8) | bgr[0];
    }
  }
}

}  // namespace

BmpPicture PictureOf(const BmpBlocks& blocks) {
  const BmpLayout& layout = blocks.layout;
  BmpPicture picture;
  picture.width = layout.width;
  picture.height = layout.height;
  picture.colours.reserve(static_cast<std::size_t>(layout.width) *
                          static_cast<std::size_t>(layout.height));
  // The file stores the bottom row first.
  for (int y = 0; y < layout.height; ++y) {
    // With height 3 and stride 4, y = 0 reads offset 8, the last row stored.
    const std::uint8_t* row =
        blocks.pixels + layout.stride * static_cast<std::size_t>(layout.height - 1 - y);
    for (int x = 0; x < layout.width; ++x) {
      picture.colours.push_back(StoredPixel(blocks, row, x));
    }
  }
  return picture;
}

std::optional<BmpPicture> LoadBmpPicture(const std::filesystem::path& path) {
  // No paper means no width limit; any refusal collapses to nullopt and its reason is dropped.
  const auto loaded = LoadBmpBlocks(path, std::nullopt);
  if (const auto* bmp = std::get_if<LoadedBmp>(&loaded)) {
    return PictureOf(bmp->blocks());
  }
  return std::nullopt;
}

}  // namespace protocol::logo
