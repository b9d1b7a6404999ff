#pragma once

#include <QIcon>
#include <functional>

class QPainter;

namespace platform {

// An icon drawn by code at the sizes a window uses (16, 32 and 48 pixels): `draw` paints on a
// transparent, antialiased square whose side is 16 units of `unit` pixels.
QIcon DrawnIcon(const std::function<void(QPainter& painter, qreal unit)>& draw);

}  // namespace platform
