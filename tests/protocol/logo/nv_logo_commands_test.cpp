/*
 * Checks the byte commands that store, print and clear a logo held by the printer, and the paper
 * limits given for it. BuildLogoRaster turns a bitmap file into a LogoRaster.
 * NvLogoDownloadCommand wraps that raster's sizes and data between a 7-byte header and a closing
 * 0x0A. The print and clear commands need no raster.
 */
#include "protocol/logo/nv_logo_commands.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "protocol/logo/logo_paper.h"
#include "tests/protocol/logo/bmp_writer.h"
#include "tests/support/scratch_dir.h"

namespace protocol::logo {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A 16 by 16 image gives xBytes 2 and yBands 2, so 2 * 8 columns * 2 bytes = 32 data bytes, which
// with 7 header bytes and the 0x0A make 40.
TEST(NvLogoCommandsTest, SixteenBySixteenBitmapDownloadsAsFortyBytes) {
  testsupport::ScratchDir dir;
  testsupport::BmpFile bmp;
  bmp.width = 16;
  bmp.height = 16;
  bmp.pixel = [](int x, int y) -> std::uint32_t { return x == y ? 0x000000 : 0xFFFFFF; };
  const auto result =
      BuildLogoRaster(testsupport::WriteBmp(dir.File("16.bmp"), bmp), LogoPaper::Pos58);
  ASSERT_TRUE(std::holds_alternative<LogoRaster>(result));
  const auto& raster = std::get<LogoRaster>(result);

  const Bytes command = NvLogoDownloadCommand(raster);
  ASSERT_EQ(command.size(), 40u);
  EXPECT_EQ(Bytes(command.begin(), command.begin() + 7),
            (Bytes{0x1C, 0x71, 0x01, 0x02, 0x00, 0x02, 0x00}));
  EXPECT_EQ(Bytes(command.begin() + 7, command.end() - 1), raster.data);
  EXPECT_EQ(command.back(), 0x0A);
  // The diagonal: column 0 starts with the top dot, column 9 has row 9 in its second band.
  EXPECT_EQ(command[7], 0x80);
  // Each column holds yBands bytes, with the top row of a band in the high bit. Column 9 starts at
  // 7 + 2 * 9, its second byte covers rows 8 to 15, and row 9 is bit 6, so the byte is 0x40.
  EXPECT_EQ(command[7 + 2 * 9 + 1], 0x40);
}

// The sizes 0x0102 and 0x0304 go out as 02 01 and 04 03. The data is copied as given, even though
// two bytes do not match these sizes.
TEST(NvLogoCommandsTest, DownloadCarriesSizesLowByteFirst) {
  LogoRaster raster;
  raster.xBytes = 0x0102;
  raster.yBands = 0x0304;
  raster.data = {0xAB, 0xCD};
  EXPECT_EQ(NvLogoDownloadCommand(raster),
            (Bytes{0x1C, 0x71, 0x01, 0x02, 0x01, 0x04, 0x03, 0xAB, 0xCD, 0x0A}));
}

struct PrintCase {
  LogoZoom zoom;
  Bytes bytes;
};

class NvLogoPrintTest : public ::testing::TestWithParam<PrintCase> {};

// Only the ninth byte changes with the zoom, from 0 for Normal up to 3 for double width and
// height.
TEST_P(NvLogoPrintTest, PrintsImageOneInTheChosenSize) {
  EXPECT_EQ(NvLogoPrintCommand(GetParam().zoom), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Zooms, NvLogoPrintTest,
                         ::testing::Values(PrintCase{LogoZoom::Normal,
                                                     {0x1B, 0x40, 0x1B, 0x61, 0x01, 0x1C, 0x70,
                                                      0x01, 0x00, 0x0A, 0x0A, 0x0A, 0x1B, 0x40}},
                                           PrintCase{LogoZoom::DoubleWidth,
                                                     {0x1B, 0x40, 0x1B, 0x61, 0x01, 0x1C, 0x70,
                                                      0x01, 0x01, 0x0A, 0x0A, 0x0A, 0x1B, 0x40}},
                                           PrintCase{LogoZoom::DoubleHeight,
                                                     {0x1B, 0x40, 0x1B, 0x61, 0x01, 0x1C, 0x70,
                                                      0x01, 0x02, 0x0A, 0x0A, 0x0A, 0x1B, 0x40}},
                                           PrintCase{LogoZoom::DoubleWidthHeight,
                                                     {0x1B, 0x40, 0x1B, 0x61, 0x01, 0x1C, 0x70,
                                                      0x01, 0x03, 0x0A, 0x0A, 0x0A, 0x1B, 0x40}}));

// With xBytes 1 and yBands 1 the block needs 8 data bytes, all of them zero.
TEST(NvLogoCommandsTest, ClearDefinesOneWhiteBlock) {
  EXPECT_EQ(NvLogoClearCommand(), (Bytes{0x1C, 0x71, 0x01, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00,
                                         0x00, 0x00, 0x00, 0x00, 0x00, 0x0A}));
}

struct PaperCase {
  LogoPaper paper;
  int maxWidth;
  std::string sizeHint;
};

class LogoPaperTest : public ::testing::TestWithParam<PaperCase> {};

// Pos58 allows a width of 384 and Pos80 a width of 576; each hint names that width and a height of
// 600.
TEST_P(LogoPaperTest, WidthAndHintFollowThePaper) {
  EXPECT_EQ(LogoMaxWidth(GetParam().paper), GetParam().maxWidth);
  EXPECT_EQ(LogoSizeHint(GetParam().paper), GetParam().sizeHint);
}

INSTANTIATE_TEST_SUITE_P(
    Papers, LogoPaperTest,
    ::testing::Values(PaperCase{LogoPaper::Pos58, 384, "Max BMP Size:384 X 600"},
                      PaperCase{LogoPaper::Pos80, 576, "Max BMP Size:576 X 600"}));

}  // namespace
}  // namespace protocol::logo
