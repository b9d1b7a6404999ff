/*
 * Checks the row packers that turn pixel rows into printing dots. PackPrintingDots24 reads blue,
 * green, red triples. PackPrintingDots8 looks each index up in a table of which palette entries
 * print. Both set one bit per pixel, starting from each byte's high bit. The 24-bit packer and
 * DotPrints are checked against an integer luminance model for all 2^24 colours and for widths on
 * and next to 8, 32, 64 and 576.
 */
#include "protocol/logo/dot_rows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace protocol::logo {
namespace {

bool ModelPrints(int red, int green, int blue) {
  // Integer division floors, so a colour prints exactly when its weighted sum is below 128000;
  // grey 127, for example, sums to 127000.
  return (299 * red + 587 * green + 114 * blue) / 1000 < 128;
}

TEST(DotRowsTest, EveryColourPrintsExactlyWhenItsLuminanceIsBelow128) {
  // One row of 256 pixels a red and green pair, blue running 0 to 255: all 2^24 colours.
  std::vector<std::uint8_t> row(3 * 256);
  std::vector<std::uint8_t> dots(32);
  int wrong = 0;
  for (int red = 0; red < 256; ++red) {
    for (int green = 0; green < 256; ++green) {
      for (int blue = 0; blue < 256; ++blue) {
        row[3 * blue] = static_cast<std::uint8_t>(blue);
        row[3 * blue + 1] = static_cast<std::uint8_t>(green);
        row[3 * blue + 2] = static_cast<std::uint8_t>(red);
      }
      PackPrintingDots24(row.data(), 256, dots.data());
      for (int blue = 0; blue < 256; ++blue) {
        // Pixel blue is bit 7 - blue % 8 of byte blue / 8; blue 9, for example, is 0x40 of byte 1.
        const bool prints = (dots[blue / 8] >> (7 - blue % 8)) & 1;
        if (prints != ModelPrints(red, green, blue) ||
            DotPrints(static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green),
                      static_cast<std::uint8_t>(blue)) != prints) {
          ADD_FAILURE() << "red " << red << " green " << green << " blue " << blue;
          // Stops after 11 mismatches, so one fault does not report millions of colours.
          if (++wrong > 10) {
            return;
          }
        }
      }
    }
  }
}

class DotRowsWidthTest : public ::testing::TestWithParam<int> {};

TEST_P(DotRowsWidthTest, PacksEveryWidthAndLeavesBitsRightOfTheRowClear) {
  // Widths around the groups the row is taken in; the bytes after the row must not be read.
  const int width = GetParam();
  // Seeded by the width, so each width sees the same bytes on every run.
  std::mt19937 random(static_cast<unsigned>(width));
  std::vector<std::uint8_t> row(static_cast<std::size_t>(3 * width));
  for (auto& byte : row) {
    byte = static_cast<std::uint8_t>(random());
  }
  // Prefilled with 0xA5, so any bit the packer leaves untouched stands out against the zeros
  // expected, including bits right of the row such as columns 9 to 15 at width 9.
  std::vector<std::uint8_t> dots(static_cast<std::size_t>((width + 7) / 8), 0xA5);
  PackPrintingDots24(row.data(), width, dots.data());
  std::vector<std::uint8_t> expected(dots.size(), 0);
  for (int c = 0; c < width; ++c) {
    if (ModelPrints(row[3 * c + 2], row[3 * c + 1], row[3 * c])) {
      expected[c / 8] |= static_cast<std::uint8_t>(0x80 >> (c % 8));
    }
  }
  EXPECT_EQ(dots, expected);
}

INSTANTIATE_TEST_SUITE_P(Widths, DotRowsWidthTest,
                         ::testing::Values(1, 7, 8, 9, 31, 32, 33, 63, 64, 65, 100, 575, 576));

TEST(DotRowsTest, EightBitRowsFollowThePalette) {
  std::array<bool, 256> entryPrints{};
  entryPrints[3] = true;
  entryPrints[200] = true;
  // Entries 3 and 200 print, at columns 0, 2, 5, 6 and 8. That gives 0x80 | 0x20 | 0x04 | 0x02 =
  // 0xA6 and then 0x80, and the 0xFF fill must be cleared in the six unused bits.
  const std::vector<std::uint8_t> row{3, 0, 200, 199, 4, 3, 3, 255, 200, 1};
  std::vector<std::uint8_t> dots(2, 0xFF);
  PackPrintingDots8(row.data(), static_cast<int>(row.size()), entryPrints, dots.data());
  EXPECT_EQ(dots, (std::vector<std::uint8_t>{0xA6, 0x80}));
}

}  // namespace
}  // namespace protocol::logo
