/*
 * Turns a BmpFile description into BMP bytes, and optionally a file. Each header field is written
 * exactly as the description sets it, even when the value is invalid, so tests can build files a
 * reader must refuse. EncodeBmp lays out the 14-byte file header, the info header with its zero
 * fill, the palette, a gap and the rows. EncodeRow turns one image row into pixel bits or bytes
 * over a padded stride. A truncation limit stops row encoding early, so a header can claim a huge
 * image without its rows ever being built.
 */
#include "tests/protocol/logo/bmp_writer.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace testsupport {

namespace {

// Little-endian, low byte first, as every BMP field is stored.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

// Widens before negating, so INT32_MIN gives 2147483648 instead of overflowing int.
std::int64_t Magnitude(int value) {
  return value < 0 ? -std::int64_t{value} : value;
}

std::uint32_t PaletteEntry(const BmpFile& bmp, std::size_t index, std::size_t count) {
  if (index < bmp.palette.size()) {
    return bmp.palette[index];
  }
  // Grey ramp over the written entries. With count 2, index 0 is black and index 1 white; with
  // count 256, index i is grey i. A count below 2 gives black and avoids dividing by zero.
  const auto grey = count < 2 ? 0u : static_cast<std::uint32_t>(index * 255 / (count - 1));
  return (grey << 16) | (grey << 8) | grey;
}

// One stored row: the pixels, then padding up to the stride.
std::vector<std::uint8_t> EncodeRow(const BmpFile& bmp, int y, std::size_t stride) {
  // Starting every byte at rowPadding leaves the bytes past the last pixel holding that value, and
  // for bit counts under 8 also the bits past it.
  std::vector<std::uint8_t> row(stride, bmp.rowPadding);
  const int bits = bmp.bitCount;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) {
    return row;  // no pixel format to write; the row is all padding
  }
  if (bits < 8) {
    // Clear the bits the pixels occupy; padding bits past the last pixel keep rowPadding.
    for (int x = 0; x < Magnitude(bmp.width); ++x) {
      // Pixels fill each byte from its high bit. At 1 bit, x = 9 goes to byte 1 with shift 6; at 4
      // bits, x = 1 goes to byte 0 with shift 0.
      const int shift = 8 - bits - (x * bits) % 8;
      const auto mask = static_cast<std::uint8_t>(((1 << bits) - 1) << shift);
      auto& byte = row[static_cast<std::size_t>(x * bits / 8)];
      const std::uint32_t value = bmp.pixel ? bmp.pixel(x, y) : 0;
      // The mask drops value bits above bitCount, so an index of 3 in a 1-bit file writes 1.
      byte = static_cast<std::uint8_t>((byte & ~mask) | ((value << shift) & mask));
    }
    return row;
  }
  const std::size_t bytesPerPixel = static_cast<std::size_t>(bits / 8);
  for (int x = 0; x < Magnitude(bmp.width); ++x) {
    const std::uint32_t value = bmp.pixel ? bmp.pixel(x, y) : (bits == 8 ? 0 : 0xFFFFFF);
    std::uint8_t* out = row.data() + static_cast<std::size_t>(x) * bytesPerPixel;
    const std::uint8_t red = static_cast<std::uint8_t>(value >> 16);
    const std::uint8_t green = static_cast<std::uint8_t>(value >> 8);
    const std::uint8_t blue = static_cast<std::uint8_t>(value);
    if (bits == 8) {
      out[0] = static_cast<std::uint8_t>(value);
    } else if (bits == 16) {
      // Keeps the top 5 bits of each colour, red in bits 10 to 14, stored low byte first.
      const auto packed =
          static_cast<std::uint16_t>(((red >> 3) << 10) | ((green >> 3) << 5) | (blue >> 3));
      out[0] = static_cast<std::uint8_t>(packed);
      out[1] = static_cast<std::uint8_t>(packed >> 8);
    } else {
      out[0] = blue;
      out[1] = green;
      out[2] = red;
      if (bits == 32) {
        out[3] = 0;
      }
    }
  }
  return row;
}

}  // namespace

std::vector<std::uint8_t> EncodeBmp(const BmpFile& bmp) {
  const std::int64_t rows = Magnitude(bmp.height);
  // Rows round up to whole 32-bit words: 21 pixels at 24 bits are 504 bits, and (504 + 31) / 32 =
  // 16 words, or 64 bytes.
  const std::size_t stride =
      ((static_cast<std::size_t>(bmp.bitCount) * static_cast<std::size_t>(Magnitude(bmp.width)) +
        31) /
       32) *
      4;
  // When clrUsed is set it decides the palette length, even when it exceeds 2^bitCount, as the
  // refusal cases need.
  const std::size_t paletteCount = bmp.clrUsed != 0    ? bmp.clrUsed
                                   : bmp.bitCount <= 8 ? std::size_t{1} << bmp.bitCount
                                                       : 0;
  // The true offset, e.g. 14 + 40 + 1024 = 1078 for a plain 8-bit file.
  const std::size_t pixelOffset = 14 + bmp.infoHeaderSize + 4 * paletteCount + bmp.gapAfterPalette;
  const std::size_t pixelBytes = stride * static_cast<std::size_t>(rows);

  std::vector<std::uint8_t> out;
  const std::size_t limit = bmp.truncateTo.value_or(SIZE_MAX);
  Put16(out, bmp.type);
  // The size field always counts the full file, even when truncateTo cuts it.
  Put32(out, static_cast<std::uint32_t>(pixelOffset + pixelBytes));
  Put16(out, bmp.reserved1);
  Put16(out, bmp.reserved2);
  Put32(out, bmp.pixelOffset.value_or(static_cast<std::uint32_t>(pixelOffset)));

  Put32(out, bmp.infoHeaderSize);
  // Casting keeps the two's-complement bits, so a height of -16 is written as 0xFFFFFFF0.
  Put32(out, static_cast<std::uint32_t>(bmp.width));
  Put32(out, static_cast<std::uint32_t>(bmp.height));
  Put16(out, bmp.planes);
  Put16(out, static_cast<std::uint32_t>(bmp.bitCount));
  Put32(out, bmp.compression);
  Put32(out, static_cast<std::uint32_t>(pixelBytes));
  Put32(out, 2835);  // 72 dots per inch
  Put32(out, 2835);
  Put32(out, bmp.clrUsed);
  Put32(out, bmp.clrImportant);
  // The longest real header has 124 bytes; a larger size field is written but not filled.
  if (bmp.infoHeaderSize > 40) {
    // Sizes below 40, such as 12, still get all 40 written bytes; only the size field says
    // otherwise.
    out.resize(out.size() + std::min<std::size_t>(bmp.infoHeaderSize, 124) - 40, 0);
  }

  for (std::size_t i = 0; i < paletteCount; ++i) {
    const std::uint32_t rgb = PaletteEntry(bmp, i, paletteCount);
    out.push_back(static_cast<std::uint8_t>(rgb));        // blue
    out.push_back(static_cast<std::uint8_t>(rgb >> 8));   // green
    out.push_back(static_cast<std::uint8_t>(rgb >> 16));  // red
    out.push_back(0);
  }
  out.resize(out.size() + bmp.gapAfterPalette, 0xEE);
  // Rows are produced only as far as the cut, so a header may promise far more than is written.
  for (std::int64_t i = 0; i < rows && out.size() < limit; ++i) {
    const auto y = static_cast<int>(bmp.height < 0 ? i : rows - 1 - i);
    const auto row = EncodeRow(bmp, y, stride);
    out.insert(out.end(), row.begin(), row.end());
  }
  // The headers, the palette or the last row may run past the cut, so the result is trimmed to
  // exactly limit bytes.
  if (out.size() > limit) {
    out.resize(limit);
  }
  return out;
}

void WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  // The stream also stays failed when the open fails, so this one check covers both cases.
  if (!file) {
    throw std::runtime_error("cannot write " + path);
  }
}

std::string WriteBmp(const std::string& path, const BmpFile& bmp) {
  WriteFileBytes(path, EncodeBmp(bmp));
  return path;
}

}  // namespace testsupport
