#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include "olvast/logo/logo_picture.h"

namespace olvast::logo {

// A picture file as the logo dialog reads it.
struct PictureFile {
  QSize size;    // from the file's header, when its format tells it without decoding
  QImage image;  // null when the file cannot be decoded (or was not decoded)
};

// Reads the size a picture file declares. Only regular files are opened: a FIFO or a device
// named by the user could block the window.
QSize DeclaredPictureSize(const QString& path);

// Decodes any picture format the image library reads; a null image when it cannot.
QImage DecodePicture(const QString& path);

// The pixels of a decoded picture as 0xRRGGBB, palette pictures through their palette and
// transparency ignored.
LogoPicture PixelsOf(const QImage& image);

}  // namespace olvast::logo
