#pragma once

#include <QPixmap>
#include <QString>

namespace platform {

// A picture read by Qt's built-in reader for `format` ("png", "xpm", ...) only, without asking
// the image plugins (which an ordinary load does, loading every one of them and their libraries);
// null when the file is missing or not of that format.
QPixmap BuiltInPicture(const QString& path, const char* format);

}  // namespace platform
