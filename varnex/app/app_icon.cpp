/*
 * Draws the program icon from rectangles and a line measured in units of `unit`, spanning 1 to 15
 * units, and passes the drawing to the platform helpers that make a pixmap of a given size or an
 * icon. The helpers choose `unit`, so the same drawing scales to every size.
 */
#include "varnex/app/app_icon.h"

#include <QPainter>

#include "platform/qt/drawn_icon.h"

namespace varnex::app {
namespace {

// The order sets the stacking: the blue body first, then the two white paper rectangles with grey
// outlines on top of it, then the purple line on the lower sheet. With unit 2 the body is a 28 x
// 14 rectangle at (2, 12).
void DrawIcon(QPainter& painter, qreal unit) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(50, 50, 200));
  painter.drawRoundedRect(QRectF(1 * unit, 6 * unit, 14 * unit, 7 * unit), unit, unit);
  painter.setBrush(Qt::white);
  painter.setPen(QPen(QColor(120, 120, 120), unit * 0.5));
  painter.drawRect(QRectF(4 * unit, 1 * unit, 8 * unit, 6 * unit));
  painter.drawRect(QRectF(4 * unit, 11 * unit, 8 * unit, 4 * unit));
  painter.setPen(QPen(QColor(150, 105, 200), unit * 0.6));
  painter.drawLine(QPointF(5 * unit, 12.5 * unit), QPointF(11 * unit, 12.5 * unit));
}

}  // namespace

QPixmap AppIconPixmap(int size) {
  return platform::DrawnPixmap(size, DrawIcon);
}

QIcon AppIcon() {
  return platform::DrawnIcon(DrawIcon);
}

}  // namespace varnex::app
