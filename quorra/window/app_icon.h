#pragma once

#include <QIcon>
#include <QPixmap>

namespace quorra::window {

// The program's icon drawn at `size` x `size` pixels: a printer's front with a wireless arc
// above it.
QPixmap AppIconPixmap(int size);

// The icon at the sizes the window system asks for (16, 32 and 48 pixels).
QIcon AppIcon();

}  // namespace quorra::window
