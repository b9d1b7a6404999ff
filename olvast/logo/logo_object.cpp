/*
 * Builds the NV logo byte block from a LogoPicture and splits it into 2000-byte pieces. The
 * constructor only sizes the block; data() fills it once on first use, and chunk() returns offsets
 * into it, so every piece is read after the fill.
 */
#include "olvast/logo/logo_object.h"

#include <algorithm>
#include <cstddef>

namespace olvast::logo {
namespace {

constexpr std::size_t kHeaderSize = 11;
// The header's first seven bytes; the remaining four (xBytes and yBytes) are written per picture
// into bytes 7 to 10.
constexpr std::uint8_t kHeader[kHeaderSize - 4] = {
    0x1B, 0x40,        // ESC @
    0x1D, 0x54,        // GS T
    0x1C, 0x71, 0x01,  // FS q 1: one NV image follows
};
constexpr std::uint8_t kClosingByte = 0x01;

std::size_t Bands(int dots) {
  // Rounds up to whole bytes of 8 dots: 20 dots give (20 + 7) / 8 = 3.
  return (static_cast<std::size_t>(dots) + 7) / 8;
}

}  // namespace

int ChunkCount(int size) {
  return size > 0 ? (size + kChunkSize - 1) / kChunkSize : 0;
}

int ChunkLength(int size, int index) {
  const int count = ChunkCount(size);
  if (index < 0 || index >= count) {
    return 0;
  }
  if (index < count - 1) {
    return kChunkSize;
  }
  const int rest = size % kChunkSize;
  // The last piece holds the remainder: 4011 bytes give pieces of 2000, 2000 and 11, and an exact
  // multiple gives a full last piece.
  return rest == 0 ? kChunkSize : rest;
}

bool DotPrintsBlack(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  const double grey = red * 0.299 + green * 0.587 + blue * 0.114;
  return static_cast<int>(grey) < 128;
}

LogoObject::LogoObject(const LogoPicture& picture) : image_(picture) {
  const std::size_t xBytes = Bands(std::max(picture.width, 0));
  const std::size_t yBytes = Bands(std::max(picture.height, 0));
  // For example, a 20 x 10 picture has xBytes 3 and yBytes 2, giving 8 x 3 x 2 = 48 raster bytes +
  // 11 header bytes + 1 closing byte = 60.
  block_.resize(8 * xBytes * yBytes + kHeaderSize + 1);
}

const std::uint8_t* LogoObject::data() {
  if (!built_) {
    Fill();
    built_ = true;
  }
  return block_.data();
}

const std::uint8_t* LogoObject::chunk(int index) {
  if (index < 0 || index >= chunkCount()) {
    return nullptr;
  }
  return data() + static_cast<std::size_t>(index) * kChunkSize;
}

void LogoObject::Fill() {
  // Zeroed first, so that the columns right of the picture stay 0, as does the whole raster when
  // the pixels do not match the size.
  std::fill(block_.begin(), block_.end(), 0);
  const int width = std::max(image_.width, 0);
  const int height = std::max(image_.height, 0);
  const std::size_t xBytes = Bands(width);
  const std::size_t yBytes = Bands(height);
  std::copy(std::begin(kHeader), std::end(kHeader), block_.begin());
  block_[7] = static_cast<std::uint8_t>(xBytes & 0xFF);
  block_[8] = static_cast<std::uint8_t>(xBytes >> 8);
  block_[9] = static_cast<std::uint8_t>(yBytes & 0xFF);
  block_[10] = static_cast<std::uint8_t>(yBytes >> 8);
  block_.back() = kClosingByte;
  if (!image_.consistent()) {
    return;
  }

  // Column by column from the left, each from the top down: eight dots make a byte, the top one
  // in the most significant bit; a column's last byte keeps its dots at the top.
  std::uint8_t* out = block_.data() + kHeaderSize;
  const std::uint32_t* pixels = image_.rgb.data();
  const std::size_t stride = static_cast<std::size_t>(width);
  // With height 10, each column gives one full byte and then one byte of 2 dots, shifted left by 6
  // so the dots stay at the top.
  const int partialDots = height % 8;
  for (int x = 0; x < width; ++x) {
    const std::uint32_t* pixel = pixels + x;
    unsigned byte = 0;
    for (int y = 0; y < height; ++y, pixel += stride) {
      const std::uint32_t rgb = *pixel;
      const bool black =
          DotPrintsBlack(static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                         static_cast<std::uint8_t>(rgb));
      byte = (byte << 1) | (black ? 1U : 0U);
      if (y % 8 == 7) {
        *out++ = static_cast<std::uint8_t>(byte);
        byte = 0;
      }
    }
    if (partialDots != 0) {
      *out++ = static_cast<std::uint8_t>(byte << (8 - partialDots));
    }
  }
}

}  // namespace olvast::logo
