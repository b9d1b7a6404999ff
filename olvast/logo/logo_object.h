#pragma once

#include <cstdint>
#include <vector>

#include "olvast/logo/logo_picture.h"

namespace olvast::logo {

// The download goes out in pieces of this many bytes.
inline constexpr int kChunkSize = 2000;

// Pieces of a block of `size` bytes, and the length of piece `index` (0 outside the pieces).
int ChunkCount(int size);
int ChunkLength(int size, int index);

// Whether a dot of this colour prints black: grey = R x 0.299 + G x 0.587 + B x 0.114 in double
// precision, added in that order and truncated toward zero, is below 128. (128, 128, 128) comes
// to just under 128 and prints.
bool DotPrintsBlack(std::uint8_t red, std::uint8_t green, std::uint8_t blue);

// A producer of a byte block.
class MObject {
 public:
  virtual ~MObject() = default;
  virtual const std::uint8_t* data() { return nullptr; }
  virtual int size() const { return 0; }
};

// The NV logo download block of a picture, filled the first time its bytes are asked for:
//   1B 40, 1D 54, 1C 71 01 (one NV image follows), xBytes and yBytes (16 bits, low byte first),
//   8 x xBytes x yBytes raster bytes, 01
// with xBytes = ceil(W / 8) and yBytes = ceil(H / 8). The raster is 8 x xBytes dot columns from
// the left, each of yBytes bytes from the top band down, the top dot in the most significant
// bit, 1 black. Columns right of the picture and dots below it are 0.
class LogoObject : public MObject {
 public:
  // Only sizes the block; the picture must outlive the object. A picture whose pixels do not
  // fill its size gives a blank raster.
  explicit LogoObject(const LogoPicture& picture);

  const std::uint8_t* data() override;
  int size() const override { return static_cast<int>(block_.size()); }

  int chunkCount() const { return ChunkCount(size()); }
  int chunkLength(int index) const { return ChunkLength(size(), index); }
  // The start of piece `index` (filling the block first); none outside the pieces.
  const std::uint8_t* chunk(int index);

  bool built() const { return built_; }

 private:
  void Fill();

  const LogoPicture& image_;
  bool built_ = false;
  std::vector<std::uint8_t> block_;
};

}  // namespace olvast::logo
