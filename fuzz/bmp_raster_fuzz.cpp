// The BMP reader and the raster conversion on any file: never reads outside the file, and an
// accepted file gives a raster of the size its header promises and the preview its pixels.
#include <cstdlib>
#include <span>
#include <variant>

#include "protocol/logo/bmp_blocks.h"
#include "protocol/logo/bmp_picture.h"
#include "protocol/logo/logo_raster.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace protocol::logo;
  const std::span<const std::uint8_t> file(data, size);
  for (const LogoPaper paper : {LogoPaper::Pos58, LogoPaper::Pos80}) {
    const LogoResult result = ConvertLogoBitmap(file, paper);
    if (const auto* raster = std::get_if<LogoRaster>(&result)) {
      if (raster->data.size() != 8u * raster->xBytes * raster->yBands ||
          raster->data.size() > static_cast<std::size_t>(kLogoBufferLimit)) {
        std::abort();
      }
    }
  }
  const auto blocks = LocateBmpBlocks(file, std::nullopt);
  if (const auto* located = std::get_if<BmpBlocks>(&blocks)) {
    const BmpPicture picture = PictureOf(*located);
    if (picture.colours.size() != static_cast<std::size_t>(picture.width) * picture.height) {
      std::abort();
    }
  }
  return 0;
}
