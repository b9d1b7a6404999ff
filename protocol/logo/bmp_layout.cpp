#include "protocol/logo/bmp_layout.h"

namespace protocol::logo {

namespace {

constexpr std::uint16_t kBmpMagic = 0x4D42;  // the letters B, M read little-endian
// The smallest info header with the fields read here at these offsets; the 12-byte header of
// early files stores its fields differently.
constexpr std::uint32_t kSmallestInfoHeader = 40;

std::uint16_t U16(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

std::uint32_t U32(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return std::uint32_t{bytes[offset]} | (std::uint32_t{bytes[offset + 1]} << 8) |
         (std::uint32_t{bytes[offset + 2]} << 16) | (std::uint32_t{bytes[offset + 3]} << 24);
}

std::int32_t I32(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return static_cast<std::int32_t>(U32(bytes, offset));
}

LogoFailure Refused(int messageId) {
  return LogoFailure{messageId, {}};
}

// The palette entries a file stores: the colours-used field, where 0 means the full palette of
// an indexed file (2 or 256 entries) and none for a 24-bit file. Nothing when the field asks for
// more entries than the bit count can name.
std::optional<std::size_t> PaletteEntries(int bitCount, std::uint32_t coloursUsed) {
  const std::uint32_t full = bitCount <= 8 ? std::uint32_t{1} << bitCount : 0;
  if (coloursUsed == 0) {
    return full;
  }
  // A 24-bit file may carry a palette as a display hint; its pixels never use it.
  if (bitCount <= 8 && coloursUsed > full) {
    return std::nullopt;
  }
  return coloursUsed;
}

}  // namespace

std::variant<BmpLayout, LogoFailure> ReadBmpLayout(std::span<const std::uint8_t> headers,
                                                   std::uint64_t fileSize,
                                                   std::optional<LogoPaper> paper) {
  if (headers.size() < kBmpHeadersSize) {
    return Refused(kMsgBadBitmap);
  }
  const auto info = headers.subspan(kBmpFileHeaderSize);
  const std::uint32_t pixelOffset = U32(headers, 10);
  const std::uint32_t infoSize = U32(info, 0);
  const std::int32_t width = I32(info, 4);
  const std::int32_t height = I32(info, 8);
  const std::uint16_t planes = U16(info, 12);
  const std::uint16_t bitCount = U16(info, 14);
  const std::uint32_t compression = U32(info, 16);
  const std::uint32_t coloursUsed = U32(info, 32);
  const std::uint32_t coloursImportant = U32(info, 36);

  if (U16(headers, 0) != kBmpMagic || U16(headers, 6) != 0 || U16(headers, 8) != 0 ||
      infoSize < kSmallestInfoHeader || compression != 0 || planes != 1) {
    return Refused(kMsgBadBitmap);
  }
  if (bitCount != 1 && bitCount != 8 && bitCount != 24) {
    return Refused(kMsgUnsupportedBitmap);
  }
  // A top-down bitmap (negative height) or an empty image has no rows to take bottom-up.
  if (width <= 0 || height <= 0) {
    return Refused(kMsgBadBitmap);
  }
  if (paper && width > LogoMaxWidth(*paper)) {
    return Refused(kMsgTooWide);
  }
  // The important-colours field only tells a display which entries to keep; any count up to the
  // palette's is accepted.
  const auto entries = PaletteEntries(bitCount, coloursUsed);
  if (!entries || coloursImportant > *entries) {
    return Refused(kMsgBadBitmap);
  }

  BmpLayout layout;
  layout.width = width;
  layout.height = height;
  layout.bitCount = bitCount;
  layout.paletteOffset = kBmpFileHeaderSize + std::uint64_t{infoSize};
  layout.paletteEntries = *entries;
  layout.pixelOffset = pixelOffset;
  // Rows are padded to whole 32-bit words.
  layout.stride = ((static_cast<std::size_t>(bitCount) * static_cast<std::size_t>(width) + 31) &
                   ~std::size_t{31}) /
                  8;
  layout.pixelBytes = std::uint64_t{layout.stride} * static_cast<std::uint64_t>(height);
  // Even for the widest and tallest header stride x height stays below 2^64 - 2^33, so adding a
  // 32-bit offset cannot wrap. The pixel rows start behind the palette (a gap between them is
  // allowed) and end inside the file; the palette then lies inside the file too.
  if (layout.pixelOffset < layout.paletteOffset + layout.PaletteBytes() ||
      layout.pixelOffset + layout.pixelBytes > fileSize) {
    return Refused(kMsgBadBitmap);
  }
  return layout;
}

std::optional<LogoFailure> CheckReceiveBuffer(const BmpLayout& layout) {
  const std::int64_t xBytes = layout.XBytes();
  const std::int64_t yBands = layout.YBands();
  if (yBands >= kLogoBufferLimit / (8 * xBytes) - 1) {
    return Refused(kMsgTooTall);
  }
  if (xBytes * yBands * 8 > kLogoBufferLimit) {
    return Refused(kMsgTooLarge);
  }
  return std::nullopt;
}

std::uint32_t PaletteColour(std::span<const std::uint8_t> palette, std::size_t index) {
  if (index >= palette.size() / 4) {
    return 0x000000;
  }
  const std::uint8_t* entry = palette.data() + 4 * index;
  return (std::uint32_t{entry[2]} << 16) | (std::uint32_t{entry[1]} << 8) | entry[0];
}

}  // namespace protocol::logo
