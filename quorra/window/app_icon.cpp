/*
 * Draws the program's icon with QPainter on a 16-unit grid. The one drawing routine goes to
 * platform helpers, which render it either as a single pixmap or as a multi-size icon.
 */
#include "quorra/window/app_icon.h"

#include <QPainter>

#include "platform/qt/drawn_icon.h"

namespace quorra::window {
namespace {

// Every coordinate is a multiple of `unit`, so the shape scales to any size; Qt arcs count
// sixteenths of a degree, so 30 * 16 starts at 30 degrees and 120 * 16 sweeps 120 degrees.
void DrawIcon(QPainter& painter, qreal unit) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0, 168, 255));
  painter.drawRoundedRect(QRectF(1 * unit, 8 * unit, 14 * unit, 7 * unit), unit, unit);
  painter.setBrush(Qt::white);
  painter.drawRect(QRectF(4 * unit, 11 * unit, 8 * unit, 2 * unit));
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(QColor(0, 120, 200), unit * 1.2, Qt::SolidLine, Qt::RoundCap));
  painter.drawArc(QRectF(4 * unit, 2 * unit, 8 * unit, 8 * unit), 30 * 16, 120 * 16);
  painter.drawArc(QRectF(6 * unit, 4.5 * unit, 4 * unit, 4 * unit), 30 * 16, 120 * 16);
}

}  // namespace

QPixmap AppIconPixmap(int size) {
  return platform::DrawnPixmap(size, DrawIcon);
}

QIcon AppIcon() {
  return platform::DrawnIcon(DrawIcon);
}

}  // namespace quorra::window
