// Damaged pictures decode to the same pixels whatever the memory held before: the parts the
// decoder never reaches print nothing (white) instead of leftover memory.
#include <gtest/gtest.h>

#include <QImageReader>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "olvast/logo/logo_object.h"
#include "olvast/logo/picture_file.h"
#include "tests/protocol/logo/bmp_writer.h"
#include "tests/support/scratch_dir.h"

namespace olvast::logo {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int kSide = 32;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;

void Put32(Bytes& bytes, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) {
    bytes.push_back(static_cast<std::uint8_t>(value >> shift));
  }
}

void Put16(Bytes& bytes, std::uint16_t value) {
  bytes.push_back(static_cast<std::uint8_t>(value));
  bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

// A bottom-up run-length coded file, kSide x kSide, palette index 0 black and 1 white, with
// `data` as its coded pixels.
Bytes RunLengthBmp(int bitCount, const Bytes& data) {
  const std::uint32_t paletteSize = 4u << bitCount;
  const std::uint32_t offset = 14 + 40 + paletteSize;
  Bytes file = {'B', 'M'};
  Put32(file, offset + static_cast<std::uint32_t>(data.size()));
  Put32(file, 0);
  Put32(file, offset);
  Put32(file, 40);
  Put32(file, kSide);
  Put32(file, kSide);
  Put16(file, 1);
  Put16(file, static_cast<std::uint16_t>(bitCount));
  Put32(file, bitCount == 8 ? 1 : 2);  // RLE8, RLE4
  Put32(file, static_cast<std::uint32_t>(data.size()));
  Put32(file, 2835);
  Put32(file, 2835);
  Put32(file, 0);
  Put32(file, 0);
  for (std::uint32_t i = 0; i < (1u << bitCount); ++i) {
    Put32(file, i == 1 ? kWhite : kBlack);
  }
  file.insert(file.end(), data.begin(), data.end());
  return file;
}

// Runs of black then white across each of the first `rows` rows (the bottom ones), each row
// ended; `rest` follows.
Bytes CodedRows(int bitCount, int rows, const Bytes& rest) {
  Bytes data;
  const std::uint8_t black = 0x00;
  const std::uint8_t white = bitCount == 8 ? 0x01 : 0x11;
  for (int row = 0; row < rows; ++row) {
    data.insert(data.end(), {kSide / 2, black, kSide / 2, white, 0x00, 0x00});
  }
  data.insert(data.end(), rest.begin(), rest.end());
  return data;
}

// Fills and frees heap blocks of the picture's sizes with `value`, so that a decoder's fresh
// allocation finds that value if it does not write every byte.
void LeaveOnTheHeap(std::uint8_t value) {
  std::vector<void*> blocks;
  for (std::size_t size : {std::size_t{kSide * kSide}, std::size_t{kSide * kSide * 4},
                           std::size_t{kSide * (kSide + 3)}, std::size_t{4096}}) {
    for (int i = 0; i < 8; ++i) {
      void* block = std::malloc(size);
      std::memset(block, value, size);
      blocks.push_back(block);
    }
  }
  for (void* block : blocks) {
    std::free(block);
  }
}

Bytes LogoBlockOf(const std::string& path, std::uint8_t leftOnTheHeap, LogoPicture& picture) {
  LeaveOnTheHeap(leftOnTheHeap);
  picture = PixelsOf(DecodePicture(QString::fromStdString(path)));
  LogoObject logo(picture);
  return Bytes(logo.data(), logo.data() + logo.size());
}

TEST(DamagedPicture, DecodesTheSameWhateverTheMemoryHeldAndUnreachedDotsPrintNothing) {
  testsupport::ScratchDir dir;
  testsupport::BmpFile cut;
  cut.width = kSide;
  cut.height = kSide;
  cut.pixel = [](int x, int) { return x < kSide / 2 ? kBlack : kWhite; };
  Bytes uncompressed = testsupport::EncodeBmp(cut);
  uncompressed.resize(uncompressed.size() - kSide * kSide * 3 + 4 * kSide * 3);  // 4 rows left
  struct Case {
    const char* name;
    Bytes file;
    int decodedRows;  // bottom rows the file holds; the others must come out white
  };
  const Case cases[] = {
      {"RLE8 data ending before the last row", RunLengthBmp(8, CodedRows(8, 4, {})), 4},
      {"RLE4 data ending before the last row", RunLengthBmp(4, CodedRows(4, 4, {})), 4},
      {"RLE8 ended early by its end mark", RunLengthBmp(8, CodedRows(8, 3, {0x00, 0x01})), 3},
      {"RLE8 with a delta past the picture's edge",
       RunLengthBmp(8, CodedRows(8, 2, {0x00, 0x02, 0xF0, 0xF0})), 2},
      {"RLE4 with a delta past the picture's edge",
       RunLengthBmp(4, CodedRows(4, 2, {0x00, 0x02, 0xF0, 0xF0})), 2},
      {"uncompressed, cut short", uncompressed, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.File("damaged.bmp");
    testsupport::WriteFileBytes(path, c.file);
    LogoPicture first;
    LogoPicture second;
    const Bytes afterZeros = LogoBlockOf(path, 0x00, first);
    const Bytes afterPattern = LogoBlockOf(path, 0xA5, second);
    ASSERT_EQ(first.width, kSide);
    ASSERT_EQ(first.height, kSide);
    EXPECT_EQ(afterZeros, afterPattern);
    EXPECT_EQ(first.rgb, second.rgb);
    for (int y = 0; y < kSide; ++y) {
      const bool decoded = y >= kSide - c.decodedRows;
      for (int x = 0; x < kSide; ++x) {
        const std::uint32_t expected = decoded && x < kSide / 2 ? kBlack : kWhite;
        ASSERT_EQ(first.rgb[static_cast<std::size_t>(y * kSide + x)], expected)
            << "x " << x << ", y " << y;
      }
    }
  }
}

// Well-formed pictures come out as the image library decodes them by itself, format and all.
TEST(SoundPicture, DecodesAsTheLibraryDoes) {
  testsupport::ScratchDir dir;
  for (const int bitCount : {1, 4, 8, 24, 32}) {
    SCOPED_TRACE(bitCount);
    testsupport::BmpFile bmp;
    bmp.width = 13;
    bmp.height = 7;
    bmp.bitCount = bitCount;
    bmp.pixel = [bitCount](int x, int y) -> std::uint32_t {
      return bitCount <= 8 ? static_cast<std::uint32_t>((x + y) % (1 << bitCount))
                           : static_cast<std::uint32_t>(x * 0x10203 + y * 0x30201);
    };
    const QString path = QString::fromStdString(testsupport::WriteBmp(dir.File("sound.bmp"), bmp));
    const QImage plain = QImageReader(path).read();
    const QImage decoded = DecodePicture(path);
    EXPECT_EQ(decoded.format(), plain.format());
    EXPECT_EQ(decoded, plain);
  }
}

}  // namespace
}  // namespace olvast::logo
