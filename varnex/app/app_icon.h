#pragma once

#include <QIcon>
#include <QPixmap>

namespace varnex::app {

// The program's icon drawn at `size` x `size` pixels: a small receipt printer with a paper strip.
QPixmap AppIconPixmap(int size);

// The icon at the sizes the window system asks for (16, 32 and 48 pixels).
QIcon AppIcon();

}  // namespace varnex::app
