#include "platform/qt/built_in_picture.h"

#include <QImageReader>

namespace platform {

QPixmap BuiltInPicture(const QString& path, const char* format) {
  QImageReader reader(path, format);
  reader.setAutoDetectImageFormat(false);  // no plugin is asked
  return QPixmap::fromImage(reader.read());
}

}  // namespace platform
