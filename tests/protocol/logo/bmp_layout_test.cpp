// BMP files as today's image tools write them: info headers longer than 40 bytes, short
// palettes, pixel data at a gap behind the palette; and offsets that do not fit the file.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "protocol/logo/bmp_picture.h"
#include "protocol/logo/logo_raster.h"
#include "tests/protocol/logo/bmp_writer.h"
#include "tests/support/scratch_dir.h"

namespace protocol::logo {
namespace {

using testsupport::BmpFile;

// Marks a result holding a LogoRaster instead of a LogoFailure, so a table can compare one int
// against message ids.
constexpr int kAccepted = -1;

int MessageOf(const LogoResult& result) {
  const auto* failure = std::get_if<LogoFailure>(&result);
  return failure == nullptr ? kAccepted : failure->messageId;
}

// A 21 x 13 picture with a pattern of palette indexes (or colours) of every kind.
BmpFile Patterned(int bitCount) {
  // 21 x 13 is a multiple of 8 in neither direction, so the raster gets 3 column bytes with 3
  // blank columns and 2 bands with 3 blank rows.
  BmpFile bmp;
  bmp.width = 21;
  bmp.height = 13;
  bmp.bitCount = bitCount;
  // 0x5A fills the padding of every row: 11 bits of each 4-byte 1-bit row, 3 bytes of each 24-byte
  // 8-bit row and 1 byte of each 64-byte 24-bit row, so a reader that takes padding as pixels
  // gives a different raster.
  bmp.rowPadding = 0x5A;
  if (bitCount == 1) {
    bmp.palette = {0xFFFFFF, 0x202020};
    // Index 1 where x * (y + 1) is a multiple of 3, e.g. all of column 0; entry 1 has luminance 32
    // and prints, entry 0 is white and does not.
    bmp.pixel = [](int x, int y) { return static_cast<std::uint32_t>((x * y + x) % 3 == 0); };
  } else if (bitCount == 8) {
    for (std::uint32_t i = 0; i < 256; ++i) {
      // 256 varied colours masked to 24 bits; the pixel function below uses only indexes 0 to 15.
      bmp.palette.push_back((i * 0x9E3779B1u) & 0xFFFFFF);
    }
    bmp.pixel = [](int x, int y) { return static_cast<std::uint32_t>((x * 7 + y * 13) % 16); };
  } else {
    bmp.pixel = [](int x, int y) {
      return static_cast<std::uint32_t>((x * 0x0B1D27 + y * 0x1F0A33) & 0xFFFFFF);
    };
  }
  return bmp;
}

// The same picture as a plain file: 40-byte header, full palette, rows right behind it.
BmpFile PlainTwin(BmpFile bmp) {
  // Resets every layout field the cases change, so the twin differs from the tested file only in
  // header size, palette length and offset while its pixels stay the same.
  bmp.infoHeaderSize = 40;
  bmp.clrUsed = 0;
  bmp.clrImportant = 0;
  bmp.gapAfterPalette = 0;
  bmp.pixelOffset.reset();
  // Entries a short palette does not store are black.
  const std::size_t full = std::size_t{1} << bmp.bitCount;
  if (bmp.bitCount <= 8 && bmp.palette.size() < full) {
    // Padding with black is required here: left short, the writer would fill the missing entries
    // with its grey ramp instead.
    bmp.palette.resize(full, 0x000000);
  }
  return bmp;
}

struct LayoutCase {
  const char* name;
  int bitCount;
  std::function<void(BmpFile&)> change;
  // change edits the patterned file before it is written; message is the id that both converters
  // must return.
  int message;  // kAccepted: converts like its plain twin
};

class BmpLayoutTest : public ::testing::TestWithParam<LayoutCase> {
 protected:
  testsupport::ScratchDir dir_;
};

// Every case is read three ways: from the written file, from the same bytes in memory, and through
// LoadBmpPicture, which must refuse exactly the files the converters refuse.
TEST_P(BmpLayoutTest, ConvertsLikeItsPlainTwinOrIsRefused) {
  const LayoutCase& row = GetParam();
  SCOPED_TRACE(row.name);
  BmpFile bmp = Patterned(row.bitCount);
  row.change(bmp);
  const std::string path = testsupport::WriteBmp(dir_.File("logo.bmp"), bmp);
  const LogoResult fromFile = BuildLogoRaster(path, LogoPaper::Pos58);
  const LogoResult inMemory = ConvertLogoBitmap(testsupport::EncodeBmp(bmp), LogoPaper::Pos58);
  ASSERT_EQ(MessageOf(fromFile), row.message);
  ASSERT_EQ(MessageOf(inMemory), row.message);
  const auto picture = LoadBmpPicture(path);
  if (row.message != kAccepted) {
    EXPECT_FALSE(picture.has_value());
    return;
  }
  // An accepted file must give the same raster as its plain twin, which pins down how header size,
  // short palettes and gaps are read.
  const LogoResult twin =
      ConvertLogoBitmap(testsupport::EncodeBmp(PlainTwin(bmp)), LogoPaper::Pos58);
  ASSERT_EQ(MessageOf(twin), kAccepted);
  const auto& raster = std::get<LogoRaster>(fromFile).data;
  EXPECT_EQ(raster, std::get<LogoRaster>(twin).data);
  EXPECT_EQ(std::get<LogoRaster>(inMemory).data, raster);

  // The preview shows the pixels the raster was made from: converting its colours by the
  // printing rule gives the same raster, column by column, top dot in the high bit.
  ASSERT_TRUE(picture.has_value());
  ASSERT_EQ(picture->colours.size(), 21u * 13u);
  std::vector<std::uint8_t> fromPreview;
  // 24 columns and 2 bands, because xBytes = (21 + 7) / 8 = 3 and (13 + 7) / 8 = 2; columns 21 to
  // 23 and rows 13 to 15 stay zero.
  for (int c = 0; c < 24; ++c) {
    for (int band = 0; band < 2; ++band) {
      std::uint8_t byte = 0;
      for (int n = 0; n < 8; ++n) {
        const int r = 8 * band + n;
        if (c >= 21 || r >= 13) {
          continue;
        }
        // colours is stored row by row from the top, 21 per row, whatever order the file kept its
        // rows in.
        const std::uint32_t rgb = picture->colours[static_cast<std::size_t>(r * 21 + c)];
        // Integer luminance: 0x202020 gives (299 + 587 + 114) * 32 / 1000 = 32, below 128, so that
        // pixel prints.
        const int luminance =
            (299 * int(rgb >> 16 & 0xFF) + 587 * int(rgb >> 8 & 0xFF) + 114 * int(rgb & 0xFF)) /
            1000;
        byte |= static_cast<std::uint8_t>(luminance < 128 ? 0x80 >> n : 0);
      }
      fromPreview.push_back(byte);
    }
  }
  EXPECT_EQ(fromPreview, raster);
}

// Offsets of the patterned files: the 1-bit file has 8 palette bytes, the 8-bit one 1024 (or 4
// per colour used), the 24-bit one none; 13 rows of 4, 24 and 64 bytes.
INSTANTIATE_TEST_SUITE_P(
    Layouts, BmpLayoutTest,
    ::testing::Values(
        LayoutCase{"1-bit, 40-byte header", 1, [](BmpFile&) {}, kAccepted},
        LayoutCase{"1-bit, 108-byte header", 1, [](BmpFile& b) { b.infoHeaderSize = 108; },
                   kAccepted},
        LayoutCase{"1-bit, 124-byte header", 1, [](BmpFile& b) { b.infoHeaderSize = 124; },
                   kAccepted},
        LayoutCase{"8-bit, 108-byte header", 8, [](BmpFile& b) { b.infoHeaderSize = 108; },
                   kAccepted},
        LayoutCase{"8-bit, 124-byte header", 8, [](BmpFile& b) { b.infoHeaderSize = 124; },
                   kAccepted},
        LayoutCase{"24-bit, 108-byte header", 24, [](BmpFile& b) { b.infoHeaderSize = 108; },
                   kAccepted},
        LayoutCase{"24-bit, 124-byte header", 24, [](BmpFile& b) { b.infoHeaderSize = 124; },
                   kAccepted},
        LayoutCase{"24-bit, 124-byte header, gap before the rows", 24,
                   [](BmpFile& b) {
                     // True offset 14 + 124 + 4 = 142; the four 0xEE bytes must be skipped, not
                     // read as pixels.
                     b.infoHeaderSize = 124;
                     b.gapAfterPalette = 4;
                   },
                   kAccepted},
        LayoutCase{"8-bit, 124-byte header, gap before the rows", 8,
                   [](BmpFile& b) {
                     // Offset 14 + 124 + 1024 + 37 = 1199, which is not a multiple of 4 and is
                     // still accepted.
                     b.infoHeaderSize = 124;
                     b.gapAfterPalette = 37;
                   },
                   kAccepted},
        LayoutCase{"8-bit, 16 colours used and important", 8,
                   [](BmpFile& b) {
                     // Only 16 entries are stored, and the pixel function's indexes 0 to 15 all
                     // fall inside them.
                     b.infoHeaderSize = 124;
                     b.palette.resize(16);
                     b.clrUsed = 16;
                     b.clrImportant = 16;
                   },
                   kAccepted},
        LayoutCase{"8-bit, pixels beyond a 4-colour palette are black", 8,
                   [](BmpFile& b) {
                     // Indexes 4 to 15 have no stored entry; the twin makes them black, so those
                     // pixels print although every stored entry is white.
                     b.palette = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
                     b.clrUsed = 4;
                   },
                   kAccepted},
        LayoutCase{"1-bit, one colour used", 1,
                   [](BmpFile& b) {
                     // Pixels with index 1 fall past the single stored entry and must be read as
                     // black.
                     b.palette = {0xFFFFFF};
                     b.clrUsed = 1;
                   },
                   kAccepted},
        LayoutCase{"1-bit, 3 colours used", 1, [](BmpFile& b) { b.clrUsed = 3; }, kMsgBadBitmap},
        LayoutCase{"8-bit, 257 colours used", 8, [](BmpFile& b) { b.clrUsed = 257; },
                   kMsgBadBitmap},
        LayoutCase{"12-byte header of early files", 24, [](BmpFile& b) { b.infoHeaderSize = 12; },
                   kMsgBadBitmap},
        LayoutCase{"header size beyond the file", 24,
                   [](BmpFile& b) { b.infoHeaderSize = 0xFFFFFFF0u; }, kMsgBadBitmap},
        LayoutCase{"rows start inside the 124-byte header", 24,
                   [](BmpFile& b) {
                     // The true offset is 14 + 124 = 138, so 54 points into the header's zero
                     // fill.
                     b.infoHeaderSize = 124;
                     b.pixelOffset = 54;
                   },
                   kMsgBadBitmap},
        LayoutCase{"rows start inside the palette", 8,
                   [](BmpFile& b) { b.pixelOffset = 54 + 1020; }, kMsgBadBitmap},
        LayoutCase{"rows start at 0", 1, [](BmpFile& b) { b.pixelOffset = 0; }, kMsgBadBitmap},
        LayoutCase{"rows start one byte late", 24, [](BmpFile& b) { b.pixelOffset = 54 + 1; },
                   kMsgBadBitmap},
        LayoutCase{"rows start beyond the file", 24,
                   [](BmpFile& b) { b.pixelOffset = 0xFFFFFFFFu; }, kMsgBadBitmap}));

}  // namespace
}  // namespace protocol::logo
