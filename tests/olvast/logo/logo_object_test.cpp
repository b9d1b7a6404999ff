/*
 * Checks how a LogoPicture becomes an NV logo block and how that block is split and sent. A
 * LogoObject is built from a picture. Its block holds an 11-byte header, a column-major raster and
 * one closing byte, and is built on first access through data() or chunk(). The raster rounds the
 * width up to whole bytes of eight columns and the height up to bands of eight rows; each byte
 * holds one band of one column, top dot in the high bit. DownloadPieces then writes the block in
 * 2000-byte pieces through a messenger. Free functions for the grey threshold, piece arithmetic,
 * paper limits and preview placement are checked at their edge values.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "olvast/logo/logo_download.h"
#include "olvast/logo/logo_limits.h"
#include "olvast/logo/logo_object.h"
#include "olvast/logo/preview_rule.h"
#include "tests/olvast/support/recording_messenger.h"

namespace {

using namespace olvast::logo;
using Bytes = std::vector<std::uint8_t>;

// Pixels are 0xRRGGBB values.
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;

// Fills rgb row by row, so the pixel at (x, y) sits at index y * width + x.
LogoPicture Picture(int width, int height, const std::function<std::uint32_t(int, int)>& pixel) {
  LogoPicture picture{width, height, {}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      picture.rgb.push_back(pixel(x, y));
    }
  }
  return picture;
}

// Calling data() builds the block if it is not built yet.
Bytes Block(LogoObject& logo) {
  return Bytes(logo.data(), logo.data() + logo.size());
}

// The raster byte of a column and band in a block.
std::uint8_t RasterByte(const Bytes& block, int yBytes, int column, int band) {
  // The raster starts at byte 11; each column takes yBytes consecutive bytes, one per band, so
  // column 3, band 1 of a two-band block is byte 11 + 3 * 2 + 1 = 18.
  return block[11 + static_cast<std::size_t>(column) * yBytes + band];
}

TEST(LogoObject, TenByTenBlockHeaderColumnsAndClosingByte) {
  const LogoPicture picture = Picture(10, 10, [](int, int) { return kBlack; });
  LogoObject logo(picture);
  // 10 columns round up to 2 bytes (16 columns) and 10 rows to 2 bands: 16 * 2 raster bytes + 11
  // header + 1 closing = 44.
  EXPECT_EQ(logo.size(), 44);
  // size() is known without building the block.
  EXPECT_FALSE(logo.built());
  const Bytes block = Block(logo);
  EXPECT_TRUE(logo.built());
  // Bytes 7 to 10 hold the width in bytes and the height in bands, each as a little-endian 16-bit
  // field.
  EXPECT_EQ(Bytes(block.begin(), block.begin() + 11),
            (Bytes{0x1B, 0x40, 0x1D, 0x54, 0x1C, 0x71, 0x01, 0x02, 0x00, 0x02, 0x00}));
  EXPECT_EQ(block.back(), 0x01);
  for (int column = 0; column < 16; ++column) {
    EXPECT_EQ(RasterByte(block, 2, column, 0), column < 10 ? 0xFF : 0x00) << column;
    // Band 1 holds only rows 8 and 9, its top two bits, giving 0xC0; columns 10 to 15 are padding
    // and stay blank.
    EXPECT_EQ(RasterByte(block, 2, column, 1), column < 10 ? 0xC0 : 0x00) << column;
  }
}

// Rows 16 to 19 of a 20-row picture land in the top four bits of a third byte per column, and
// the dots keep their rows: each byte holds its band's dots, top dot in the high bit.
TEST(LogoObject, PartialLastBandKeepsItsDotsAtTheTop) {
  // Black where y is a multiple of 3.
  const LogoPicture picture =
      Picture(8, 20, [](int, int y) { return y % 3 == 0 ? kBlack : kWhite; });
  LogoObject logo(picture);
  // Three bands for 20 rows: 8 columns * 1 byte * 3 bands + 12 = 36.
  EXPECT_EQ(logo.size(), 8 * 1 * 3 + 12);
  const Bytes block = Block(logo);
  for (int column = 0; column < 8; ++column) {
    EXPECT_EQ(RasterByte(block, 3, column, 0), 0b10010010) << column;  // rows 0, 3, 6
    EXPECT_EQ(RasterByte(block, 3, column, 1), 0b01001001) << column;  // rows 9, 12, 15
    EXPECT_EQ(RasterByte(block, 3, column, 2), 0b00100000) << column;  // row 18; 20..23 blank
  }
}

// A picture wider than a multiple of 8 gets whole bytes of columns; the extra ones are blank.
TEST(LogoObject, WidthBeyondAMultipleOfEight) {
  const LogoPicture picture =
      Picture(9, 8, [](int x, int y) { return x == y || x == 8 ? kBlack : kWhite; });
  LogoObject logo(picture);
  const Bytes block = Block(logo);
  // Nine columns need two bytes of columns; eight rows need one band.
  EXPECT_EQ(block[7], 2);
  EXPECT_EQ(block[9], 1);
  for (int column = 0; column < 16; ++column) {
    // The diagonal puts row x's dot in column x, giving 0x80 >> x for columns 0 to 7; column 8 is
    // all black, and 9 to 15 are padding.
    const int expected = column < 8 ? 0x80 >> column : column == 8 ? 0xFF : 0x00;
    EXPECT_EQ(RasterByte(block, 1, column, 0), expected) << column;
  }
}

// Sizes are little-endian 16-bit fields: a 576 x 600 picture has 72 x 75 bytes.
TEST(LogoObject, LargestPictureHeaderAndPieces) {
  const LogoPicture picture =
      Picture(576, 600, [](int x, int) { return x < 300 ? kBlack : kWhite; });
  LogoObject logo(picture);
  // 72 * 8 columns * 75 bands = 43200 raster bytes, plus 12.
  EXPECT_EQ(logo.size(), 43212);
  // 21 full pieces cover 42000 bytes, leaving 1212 for piece 21; index 22 is past the end, so it
  // has length 0 and no pointer.
  EXPECT_EQ(logo.chunkCount(), 22);
  EXPECT_EQ(logo.chunkLength(20), 2000);
  EXPECT_EQ(logo.chunkLength(21), 1212);
  EXPECT_EQ(logo.chunkLength(22), 0);
  const Bytes block = Block(logo);
  EXPECT_EQ(Bytes(block.begin() + 7, block.begin() + 11), (Bytes{72, 0, 75, 0}));
  // chunk(i) points into the block itself, at i * 2000.
  EXPECT_EQ(logo.chunk(0), logo.data());
  EXPECT_EQ(logo.chunk(21), logo.data() + 42000);
  EXPECT_EQ(logo.chunk(22), nullptr);
  EXPECT_EQ(logo.chunk(-1), nullptr);
}

TEST(LogoObject, FirstPieceFillsTheBlock) {
  const LogoPicture picture = Picture(8, 8, [](int, int) { return kBlack; });
  LogoObject logo(picture);
  // Asking for a piece builds the block, so no earlier data() call is needed.
  const std::uint8_t* first = logo.chunk(0);
  EXPECT_TRUE(logo.built());
  EXPECT_EQ(first[0], 0x1B);
  EXPECT_EQ(first[11], 0xFF);
}

// Pixels that do not fill the stated size give a blank raster, never a read past them.
TEST(LogoObject, InconsistentPictureGivesABlankRaster) {
  // Only 10 pixels are supplied for a 16 x 16 picture.
  LogoPicture picture{16, 16, std::vector<std::uint32_t>(10, kBlack)};
  LogoObject logo(picture);
  const Bytes block = Block(logo);
  ASSERT_EQ(block.size(), 2u * 8 * 2 + 12);
  // All 32 raster bytes between the header and the closing byte are zero.
  EXPECT_EQ(std::count(block.begin() + 11, block.end() - 1, 0), 32);
}

struct GreyCase {
  std::uint32_t rgb;
  bool black;
};

TEST(DotPrintsBlack, GreyThresholdInDoublePrecision) {
  const GreyCase cases[] = {
      {0x808080, true},                                       // 127.99999999999999: just under 128
      {0x818181, false},                                      // 129
      {0x7F7F7F, true},  {0xFF0000, true},                    // red: 76
      {0x00FF00, false},                                      // green: 149
      {0x0000FF, true},                                       // blue: 29
      {0xFFFFFF, false}, {0x000000, true}, {0x7F8081, true},  // 127.815
      {0x808082, false},                                      // 128.228
  };
  for (const GreyCase& c : cases) {
    const auto r = static_cast<std::uint8_t>(c.rgb >> 16);
    const auto g = static_cast<std::uint8_t>(c.rgb >> 8);
    const auto b = static_cast<std::uint8_t>(c.rgb);
    // Computed here only for the failure message. The cases place the threshold so that a grey
    // just under 128 prints black, while 128.228 and 129 print white.
    const double grey = r * 0.299 + g * 0.587 + b * 0.114;
    EXPECT_EQ(DotPrintsBlack(r, g, b), c.black) << std::hex << c.rgb << " grey " << grey;
  }
}

TEST(Chunks, CountAndLengthsAtTheEdges) {
  struct Case {
    int size;
    int count;
    std::vector<int> lengths;
  };
  const Case cases[] = {
      {0, 0, {}},           {1999, 1, {1999}},       {2000, 1, {2000}},
      {2001, 2, {2000, 1}}, {4000, 2, {2000, 2000}},
  };
  for (const Case& c : cases) {
    // Counts round up to whole 2000-byte pieces: 2001 bytes need two, the second of length 1; a
    // size of 0 gives no pieces.
    EXPECT_EQ(ChunkCount(c.size), c.count) << c.size;
    for (int i = 0; i < c.count; ++i) {
      EXPECT_EQ(ChunkLength(c.size, i), c.lengths[static_cast<std::size_t>(i)]) << c.size;
    }
    // An index equal to the count, or a negative one, gives length 0.
    EXPECT_EQ(ChunkLength(c.size, c.count), 0) << c.size;
    EXPECT_EQ(ChunkLength(c.size, -1), 0) << c.size;
  }
}

TEST(DownloadPieces, WritesEveryPieceInOrderAndStopsAtTheFirstFailure) {
  const LogoPicture picture =
      Picture(384, 100, [](int x, int y) { return (x + y) % 5 ? kWhite : kBlack; });
  LogoObject logo(picture);
  // 384 dots give 48 bytes of columns and 100 rows give 13 bands: 48 * 8 * 13 + 12 = 5004, sent as
  // 2000, 2000 and 1004.
  ASSERT_EQ(logo.size(), 48 * 8 * 13 + 12);  // 5004 bytes: 3 pieces
  olvasttest::RecordingMessenger messenger;
  std::vector<int> announced;
  // The callback gets the index of each piece whose write is attempted, including one that fails.
  DownloadOutcome outcome = DownloadPieces(messenger, logo, [&](int i) { announced.push_back(i); });
  EXPECT_EQ(outcome.result, 0);
  EXPECT_EQ(outcome.reached, 3);
  EXPECT_EQ(announced, (std::vector<int>{0, 1, 2}));
  ASSERT_EQ(messenger.writes.size(), 3u);
  Bytes joined;
  for (const Bytes& piece : messenger.writes) {
    joined.insert(joined.end(), piece.begin(), piece.end());
  }
  EXPECT_EQ(joined, Block(logo));
  EXPECT_EQ(messenger.writes[2].size(), 1004u);
  // A single flush follows the last piece.
  EXPECT_EQ(messenger.flushes, 1);

  // Everything written but not delivered: the download fails after its last piece.
  olvasttest::RecordingMessenger undelivered;
  undelivered.flushResult = olvast::messengers::kFailed;
  // A null callback is accepted.
  outcome = DownloadPieces(undelivered, logo, nullptr);
  EXPECT_EQ(outcome.result, olvast::messengers::kFailed);
  EXPECT_EQ(outcome.reached, 3);

  for (const int failure : {olvast::messengers::kFailed, olvast::messengers::kWriteTimedOut}) {
    olvasttest::RecordingMessenger failing;
    // The first write succeeds and the second returns `failure`; that code comes back, `reached`
    // counts only the piece that went through, and no flush happens.
    failing.writeResults = {0, failure};
    announced.clear();
    outcome = DownloadPieces(failing, logo, [&](int i) { announced.push_back(i); });
    EXPECT_EQ(outcome.result, failure);
    EXPECT_EQ(outcome.reached, 1);
    EXPECT_EQ(announced, (std::vector<int>{0, 1}));
    EXPECT_EQ(failing.writes.size(), 2u);
    EXPECT_EQ(failing.flushes, 0);
  }
}

TEST(LogoLimits, PaperWidthsAndRefusals) {
  const LogoLimits pos58 = LimitsFor(LogoPaper::Pos58);
  const LogoLimits pos80 = LimitsFor(LogoPaper::Pos80);
  EXPECT_EQ(MaxSizeLine(pos58), "Max BMP Size: 384 x 600 dots");
  EXPECT_EQ(MaxSizeLine(pos80), "Max BMP Size: 576 x 600 dots");
  EXPECT_EQ(CurrentSizeLine(0, 0), "Current BMP Size: 0 x 0");
  struct Case {
    int width;
    int height;
    LogoLimits limits;
    std::string refusal;
  };
  // When both sides are over the limit, the width refusal is the one reported.
  const Case cases[] = {
      {384, 600, pos58, ""},
      {385, 600, pos58, "The width of the bitmap should not exceed 384 pixels!"},
      {384, 601, pos58, "The height of the bitmap should not exceed 600 pixels!"},
      {385, 601, pos58, "The width of the bitmap should not exceed 384 pixels!"},
      {576, 600, pos80, ""},
      {577, 10, pos80, "The width of the bitmap should not exceed 576 pixels!"},
  };
  for (const Case& c : cases) {
    // value_or turns "no refusal" into an empty string, so allowed sizes compare equal to "".
    EXPECT_EQ(PictureSizeRefusal(c.width, c.height, c.limits).value_or(""), c.refusal)
        << c.width << " x " << c.height;
  }
}

TEST(PlacePreview, SmallPicturesKeepTheirSizeLargeOnesKeepTheirProportions) {
  struct Case {
    int width, height, areaWidth, areaHeight;
    PreviewPlacement expected;
  };
  // A picture smaller than the area on both sides keeps its size, unscaled. Once a side reaches
  // the area, both sides are scaled by the smaller of the two ratios and truncated: 576 x 600 in
  // 288 x 200 takes 200/600 and becomes 192 x 200. A zero side gives 0 x 0.
  const Case cases[] = {
      {10, 10, 288, 200, {10, 10, false}},    {287, 199, 288, 200, {287, 199, false}},
      {288, 100, 288, 200, {288, 100, true}},  // as wide as the area: scaled (to itself)
      {576, 100, 288, 200, {288, 50, true}},   // wider: fills the width
      {100, 600, 288, 200, {33, 200, true}},   // taller: fills the height, 33.33 truncated
      {576, 400, 288, 200, {288, 200, true}},  // same ratio both ways: fills the height
      {576, 600, 288, 200, {192, 200, true}}, {0, 10, 288, 200, {0, 0, false}},
  };
  for (const Case& c : cases) {
    const PreviewPlacement got = PlacePreview(c.width, c.height, c.areaWidth, c.areaHeight);
    EXPECT_EQ(got.width, c.expected.width) << c.width << " x " << c.height;
    EXPECT_EQ(got.height, c.expected.height) << c.width << " x " << c.height;
    EXPECT_EQ(got.scaled, c.expected.scaled) << c.width << " x " << c.height;
  }
}

}  // namespace
