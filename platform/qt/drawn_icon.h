#pragma once

#include <QIcon>
#include <QPixmap>
#include <functional>

class QPainter;

namespace platform {

// Paints an icon on a transparent, antialiased square whose side is 16 units of `unit` pixels.
using IconDrawing = std::function<void(QPainter& painter, qreal unit)>;

// The drawing at `size` x `size` pixels.
QPixmap DrawnPixmap(int size, const IconDrawing& draw);

// The drawing at the sizes the window system asks for (16, 32 and 48 pixels).
QIcon DrawnIcon(const IconDrawing& draw);

}  // namespace platform
