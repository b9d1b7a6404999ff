/*
 * Builds the byte strings that define, print and blank NV bit image 1. The download command frames
 * a LogoRaster with its xBytes and yBands as low-high byte pairs and ends with a line feed. The
 * print and clear commands are fixed sequences, and no call keeps state.
 */
#include "protocol/logo/nv_logo_commands.h"

namespace protocol::logo {

namespace {

constexpr std::uint8_t kLineFeed = 0x0A;

// Low and High split a count into the little-endian pair the command expects: an xBytes of 72 (576
// dots) gives 48 00.
std::uint8_t Low(int value) {
  return static_cast<std::uint8_t>(value & 0xFF);
}
std::uint8_t High(int value) {
  return static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

}  // namespace

std::vector<std::uint8_t> NvLogoDownloadCommand(const LogoRaster& raster) {
  std::vector<std::uint8_t> bytes{0x1C,
                                  0x71,
                                  0x01,
                                  Low(raster.xBytes),
                                  High(raster.xBytes),
                                  Low(raster.yBands),
                                  High(raster.yBands)};
  // Room for the seven header bytes, the raster and the closing line feed, so the insert and
  // push_back that follow do not reallocate.
  bytes.reserve(bytes.size() + raster.data.size() + 1);
  bytes.insert(bytes.end(), raster.data.begin(), raster.data.end());
  bytes.push_back(kLineFeed);
  return bytes;
}

std::vector<std::uint8_t> NvLogoPrintCommand(LogoZoom zoom) {
  // Initialise, centre, print image 1 in mode m, three line feeds, initialise again.
  return {0x1B,      0x40,      0x1B,
          0x61,      0x01,      0x1C,
          0x70,      0x01,      static_cast<std::uint8_t>(zoom),
          kLineFeed, kLineFeed, kLineFeed,
          0x1B,      0x40};
}

// The eight zero bytes are the whole 1 x 1 x 8 raster that 01 00 01 00 announces.
std::vector<std::uint8_t> NvLogoClearCommand() {
  // One image of one byte across and one band down, all white.
  return {0x1C, 0x71, 0x01, 0x01, 0x00, 0x01, 0x00, 0x00,
          0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, kLineFeed};
}

}  // namespace protocol::logo
