#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <variant>

#include "protocol/logo/logo_paper.h"
#include "protocol/logo/logo_raster.h"

namespace protocol::logo {

// The file header (14 bytes) and the first 40 bytes of the info header: every field the reader
// needs lies in this block, whatever size the info header has (40, 108 or 124 bytes and others).
inline constexpr std::size_t kBmpFileHeaderSize = 14;
inline constexpr std::size_t kBmpHeadersSize = kBmpFileHeaderSize + 40;

// Where the blocks of an accepted BMP file lie and how its pixels are stored.
struct BmpLayout {
  int width = 0;                    // 1 .. widest for the paper
  int height = 0;                   // 1 .. 2^31 - 1; rows are stored bottom row first
  int bitCount = 0;                 // 1, 8 or 24
  std::uint64_t paletteOffset = 0;  // right behind the info header (14 + its size field)
  std::size_t paletteEntries = 0;   // entries stored: the colours-used field, 0 meaning all
  std::uint64_t pixelOffset = 0;    // the file header's pixel-data offset
  std::size_t stride = 0;           // bytes a stored row occupies, a multiple of 4
  std::uint64_t pixelBytes = 0;     // stride x height

  std::size_t PaletteBytes() const { return 4 * paletteEntries; }
  // The raster's width in bytes and height in bands of eight dots.
  int XBytes() const { return (width + 7) / 8; }
  std::int64_t YBands() const { return (std::int64_t{height} + 7) / 8; }
};

// Checks the headers (the first kBmpHeadersSize bytes of `headers`; fewer is a short file), the
// width against the paper (no check without a paper) and that the palette and the pixel rows lie
// inside a file of `fileSize` bytes behind the headers, and works out the layout. Message 165,
// 166 or 167 on failure.
std::variant<BmpLayout, LogoFailure> ReadBmpLayout(std::span<const std::uint8_t> headers,
                                                   std::uint64_t fileSize,
                                                   std::optional<LogoPaper> paper);

// Checks that the raster fits the printer's receive buffer: message 233 when yBands is not below
// floor(8187 / (8 x xBytes)) - 1, else 234 when xBytes x yBands x 8 exceeds 8187 (which cannot
// happen once the first check has passed, but the buffer limit is kept as its own check).
std::optional<LogoFailure> CheckReceiveBuffer(const BmpLayout& layout);

// The colour (0xRRGGBB) of a palette entry, stored blue, green, red, reserved. An index beyond
// the entries the file stores names black, so a short palette never reads past its end.
std::uint32_t PaletteColour(std::span<const std::uint8_t> palette, std::size_t index);

}  // namespace protocol::logo
