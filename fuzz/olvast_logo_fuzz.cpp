// Olvast's picture-to-block path on any decoded picture: the pixels taken from an image of any
// format and size up to a little beyond the largest paper, the NV logo block built from them, its
// 2000-byte pieces written to a messenger that may fail at any piece, the preview's placement
// and the size check. Every dot of the block is the grey rule's verdict on its pixel (or blank
// outside the picture), the pieces are the block in order, and nothing reads outside a buffer.
//
// Input: a format choice, the width and height (16 bits each, low byte first), the piece whose
// write fails and its result, then the bytes that fill the image (its palette first, for the
// formats that have one), repeated as needed.
#include <QImage>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "olvast/logo/logo_download.h"
#include "olvast/logo/logo_limits.h"
#include "olvast/logo/logo_object.h"
#include "olvast/logo/picture_file.h"
#include "olvast/logo/preview_rule.h"
#include "tests/olvast/support/recording_messenger.h"

namespace {

using namespace olvast::logo;

// Sides a little beyond the largest picture the dialog takes (576 x 600), and few enough pixels
// that each input runs quickly: every step works pixel by pixel, so a larger area only costs
// time (a long side is still reached, with a short other side).
constexpr int kMaxSide = 640;
constexpr int kMaxPixels = 1 << 12;
constexpr int kPreviewWidth = 288;
constexpr int kPreviewHeight = 200;

constexpr QImage::Format kFormats[] = {
    QImage::Format_RGB32,
    QImage::Format_ARGB32,
    QImage::Format_Indexed8,
    QImage::Format_Mono,
    QImage::Format_Grayscale8,
    QImage::Format_RGB888,
    QImage::Format_ARGB32_Premultiplied,
    QImage::Format_RGB16,
};

void Require(bool condition) {
  if (!condition) {
    std::abort();
  }
}

// An image of the format and size, its palette and pixel bytes taken in turn from `fill`.
QImage MakeImage(QImage::Format format, int width, int height,
                 const std::vector<std::uint8_t>& fill) {
  QImage image(width, height, format);
  if (image.isNull()) {
    return image;
  }
  std::size_t next = 0;
  const auto take = [&]() -> std::uint8_t { return fill.empty() ? 0 : fill[next++ % fill.size()]; };
  if (format == QImage::Format_Indexed8 || format == QImage::Format_Mono) {
    // A palette shorter than the indices can reach, as a damaged file can have.
    QList<QRgb> palette(1 + take() % (format == QImage::Format_Mono ? 2 : 256));
    for (QRgb& colour : palette) {
      colour = qRgb(take(), take(), take());
    }
    image.setColorTable(palette);
  }
  // The rest of the input, repeated until the image is full.
  std::uint8_t* bits = image.bits();
  const std::size_t total = static_cast<std::size_t>(image.sizeInBytes());
  const std::size_t pattern = fill.size() - std::min(next, fill.size());
  for (std::size_t done = 0; pattern > 0 && done < total; done += pattern) {
    std::memcpy(bits + done, fill.data() + next, std::min(pattern, total - done));
  }
  if (pattern == 0) {
    std::memset(bits, 0, total);
  }
  return image;
}

// The dot at column x, row y of the block's raster (yBytes bytes a column, top dot highest).
bool DotAt(const std::uint8_t* raster, std::size_t yBytes, int x, int y) {
  const std::uint8_t byte = raster[static_cast<std::size_t>(x) * yBytes + y / 8];
  return ((byte >> (7 - y % 8)) & 1) != 0;
}

void CheckBlock(const LogoPicture& picture, LogoObject& logo) {
  const int width = std::max(picture.width, 0);
  const int height = std::max(picture.height, 0);
  const std::size_t xBytes = (static_cast<std::size_t>(width) + 7) / 8;
  const std::size_t yBytes = (static_cast<std::size_t>(height) + 7) / 8;
  Require(static_cast<std::size_t>(logo.size()) == 8 * xBytes * yBytes + 12);
  const std::uint8_t* block = logo.data();
  const std::uint8_t header[] = {0x1B, 0x40, 0x1D, 0x54, 0x1C, 0x71, 0x01};
  Require(std::equal(std::begin(header), std::end(header), block));
  Require(block[7] + 256 * block[8] == static_cast<int>(xBytes));
  Require(block[9] + 256 * block[10] == static_cast<int>(yBytes));
  Require(block[logo.size() - 1] == 0x01);
  const std::uint8_t* raster = block + 11;
  for (int x = 0; x < static_cast<int>(8 * xBytes); ++x) {
    for (int y = 0; y < static_cast<int>(8 * yBytes); ++y) {
      bool black = false;
      if (picture.consistent() && x < width && y < height) {
        const std::uint32_t rgb = picture.rgb[static_cast<std::size_t>(y) * width + x];
        black = DotPrintsBlack(static_cast<std::uint8_t>(rgb >> 16),
                               static_cast<std::uint8_t>(rgb >> 8), static_cast<std::uint8_t>(rgb));
      }
      Require(DotAt(raster, yBytes, x, y) == black);
    }
  }
}

// The pieces go out in order and make up the block; a failing piece ends the download there.
void CheckDownload(LogoObject& logo, int failingPiece, int failure) {
  olvasttest::RecordingMessenger messenger;
  for (int i = 0; i < failingPiece; ++i) {
    messenger.writeResults.push_back(olvast::messengers::kDone);
  }
  messenger.writeResults.push_back(failure);
  std::vector<int> announced;
  const DownloadOutcome outcome =
      DownloadPieces(messenger, logo, [&announced](int piece) { announced.push_back(piece); });
  const int pieces = logo.chunkCount();
  const bool fails = failingPiece < pieces;
  const int tried = fails ? failingPiece + 1 : pieces;
  Require(static_cast<int>(messenger.writes.size()) == tried);
  Require(static_cast<int>(announced.size()) == tried);
  std::vector<std::uint8_t> sent;
  for (int i = 0; i < tried; ++i) {
    Require(announced[static_cast<std::size_t>(i)] == i);
    Require(static_cast<int>(messenger.writes[static_cast<std::size_t>(i)].size()) ==
            logo.chunkLength(i));
    sent.insert(sent.end(), messenger.writes[static_cast<std::size_t>(i)].begin(),
                messenger.writes[static_cast<std::size_t>(i)].end());
  }
  Require(std::equal(sent.begin(), sent.end(), logo.data()));
  Require(outcome.reached == (fails ? failingPiece : pieces));
  Require(outcome.result == (fails ? failure : olvast::messengers::kDone));
  Require(messenger.flushes == (fails ? 0 : 1));
  Require(logo.chunk(pieces) == nullptr && logo.chunk(-1) == nullptr);
}

void CheckPreview(int width, int height) {
  const PreviewPlacement placed = PlacePreview(width, height, kPreviewWidth, kPreviewHeight);
  if (width <= 0 || height <= 0) {
    Require(placed.width == 0 && placed.height == 0 && !placed.scaled);
    return;
  }
  Require(placed.width >= 0 && placed.width <= kPreviewWidth);
  Require(placed.height >= 0 && placed.height <= kPreviewHeight);
  Require(placed.scaled == !(width < kPreviewWidth && height < kPreviewHeight));
  if (placed.scaled) {
    Require(placed.width == kPreviewWidth || placed.height == kPreviewHeight);
  } else {
    Require(placed.width == width && placed.height == height);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzInput input(data, size);
  const std::uint8_t choice = input.Byte();
  int width = input.Byte();
  width |= input.Byte() << 8;
  int height = input.Byte();
  height |= input.Byte() << 8;
  const int failingPiece = input.Byte();
  const int failure =
      (input.Byte() & 1) != 0 ? olvast::messengers::kWriteTimedOut : olvast::messengers::kFailed;
  width %= kMaxSide + 1;
  height %= kMaxSide + 1;
  if (width * height > kMaxPixels) {
    height = kMaxPixels / width;
  }
  const QImage image =
      MakeImage(kFormats[choice % std::size(kFormats)], width, height, input.Rest());

  LogoPicture picture = PixelsOf(image);
  Require(picture.consistent());
  Require(picture.width == (image.isNull() ? 0 : width));
  Require(picture.height == (image.isNull() ? 0 : height));
  for (const std::uint32_t rgb : picture.rgb) {
    Require(rgb <= 0xFFFFFFu);
  }
  // Pixels that do not fill the stated size, as a caller could hand over, give a blank raster.
  if ((choice & 0x80) != 0) {
    picture.rgb.push_back(0);
  }
  LogoObject logo(picture);
  CheckBlock(picture, logo);
  CheckDownload(logo, failingPiece, failure);
  CheckPreview(picture.width, picture.height);
  const LogoLimits limits = LimitsFor((choice & 0x40) != 0 ? LogoPaper::Pos80 : LogoPaper::Pos58);
  Require(PictureSizeRefusal(width, height, limits).has_value() ==
          (width > limits.maxWidth || height > limits.maxHeight));
  return 0;
}
