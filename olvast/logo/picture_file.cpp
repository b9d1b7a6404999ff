#include "olvast/logo/picture_file.h"

#include <QFileInfo>
#include <QImageReader>
#include <cstring>

namespace olvast::logo {

QSize DeclaredPictureSize(const QString& path) {
  if (!QFileInfo(path).isFile()) {
    return {};
  }
  return QImageReader(path).size();
}

namespace {

// Reads the picture into an image of the size and format its header declares, every byte set
// to `fill` beforehand. The image library's decoders write into an image they are given when its
// size and format match, so pixels a damaged file never reaches keep the fill instead of
// whatever the memory held. False when the decoder reports the file unreadable; `reused` tells
// whether the decoder wrote into the given image.
bool DecodeOver(const QString& path, QSize size, QImage::Format format, unsigned char fill,
                QImage& image, bool& reused) {
  image = QImage(size, format);
  if (image.isNull()) {
    return false;
  }
  std::memset(image.bits(), fill, static_cast<std::size_t>(image.sizeInBytes()));
  const uchar* given = image.constBits();
  const bool read = QImageReader(path).read(&image);
  reused = image.constBits() == given;
  return read;
}

// Whether the pixel at (x, y) holds the same stored value in both images.
bool SameStoredPixel(const QImage& a, const QImage& b, int x, int y) {
  if (a.depth() <= 8) {
    return a.pixelIndex(x, y) == b.pixelIndex(x, y);
  }
  const int bytes = a.depth() / 8;
  return std::memcmp(a.constScanLine(y) + x * bytes, b.constScanLine(y) + x * bytes,
                     static_cast<std::size_t>(bytes)) == 0;
}

}  // namespace

QImage DecodePicture(const QString& path) {
  if (!QFileInfo(path).isFile()) {
    return {};
  }
  const QImageReader header(path);
  const QSize size = header.size();
  const QImage::Format format = header.imageFormat();
  if (!size.isValid() || format == QImage::Format_Invalid) {
    return QImageReader(path).read();
  }
  // Decoded twice, over all bits clear and over all bits set: a pixel the decoder wrote is the
  // same in both, one it never reached differs and prints nothing (white).
  QImage clear;
  QImage set;
  bool clearReused = false;
  bool setReused = false;
  if (!DecodeOver(path, size, format, 0x00, clear, clearReused)) {
    return {};
  }
  if (!DecodeOver(path, size, format, 0xFF, set, setReused) || !clearReused || !setReused ||
      set.size() != clear.size() || set.format() != clear.format()) {
    return clear;  // a decoder that makes its own image: nothing to compare
  }
  QImage result;
  for (int y = 0; y < clear.height(); ++y) {
    for (int x = 0; x < clear.width(); ++x) {
      if (SameStoredPixel(clear, set, x, y)) {
        continue;
      }
      if (result.isNull()) {
        result = clear.convertToFormat(QImage::Format_ARGB32);
      }
      result.setPixel(x, y, 0xFFFFFFFFu);
    }
  }
  return result.isNull() ? clear : result;
}

LogoPicture PixelsOf(const QImage& image) {
  LogoPicture picture;
  if (image.isNull()) {
    return picture;
  }
  // RGB32 keeps each pixel's colour channels as stored and drops its transparency.
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  picture.width = rgb.width();
  picture.height = rgb.height();
  picture.rgb.resize(static_cast<std::size_t>(picture.width) * picture.height);
  for (int y = 0; y < picture.height; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    std::uint32_t* out = picture.rgb.data() + static_cast<std::size_t>(y) * picture.width;
    for (int x = 0; x < picture.width; ++x) {
      out[x] = line[x] & 0xFFFFFFu;
    }
  }
  return picture;
}

}  // namespace olvast::logo
