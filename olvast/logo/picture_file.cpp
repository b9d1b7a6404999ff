#include "olvast/logo/picture_file.h"

#include <QFileInfo>
#include <QImageReader>

namespace olvast::logo {

QSize DeclaredPictureSize(const QString& path) {
  if (!QFileInfo(path).isFile()) {
    return {};
  }
  return QImageReader(path).size();
}

QImage DecodePicture(const QString& path) {
  if (!QFileInfo(path).isFile()) {
    return {};
  }
  return QImageReader(path).read();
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
