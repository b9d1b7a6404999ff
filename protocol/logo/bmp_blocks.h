#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <variant>
#include <vector>

#include "protocol/logo/bmp_layout.h"

namespace protocol::logo {

// The palette and the pixel rows of an accepted file: what the raster and the preview are both
// made from, so the two always show the same pixels.
struct BmpBlocks {
  BmpLayout layout;
  // The stored entries of an indexed file (layout.PaletteBytes() bytes); empty for 24-bit.
  std::span<const std::uint8_t> palette;
  // layout.pixelBytes bytes, bottom row first.
  const std::uint8_t* pixels = nullptr;
};

// Finds the blocks inside a whole file in memory, after the header checks, the paper check
// (none without a paper) and the receive-buffer check.
std::variant<BmpBlocks, LogoFailure> LocateBmpBlocks(std::span<const std::uint8_t> file,
                                                     std::optional<LogoPaper> paper);

// The blocks read from a file with plain reads; it owns their bytes.
class LoadedBmp {
 public:
  LoadedBmp(const BmpLayout& layout, std::vector<std::uint8_t> palette,
            std::unique_ptr<std::uint8_t[]> pixels)
      : layout_(layout), palette_(std::move(palette)), pixels_(std::move(pixels)) {}

  BmpBlocks blocks() const { return BmpBlocks{layout_, palette_, pixels_.get()}; }

 private:
  BmpLayout layout_;
  std::vector<std::uint8_t> palette_;
  std::unique_ptr<std::uint8_t[]> pixels_;
};

// Reads the file at `path` with the same checks as LocateBmpBlocks, reading only the headers,
// the palette and the pixel rows, and those only once the headers have passed. The file is
// closed on every path. A file error names the file and the system's reason.
std::variant<LoadedBmp, LogoFailure> LoadBmpBlocks(const std::filesystem::path& path,
                                                   std::optional<LogoPaper> paper);

// The raster of accepted blocks; 168 when memory cannot be had.
LogoResult ConvertBmpBlocks(const BmpBlocks& blocks);

}  // namespace protocol::logo
