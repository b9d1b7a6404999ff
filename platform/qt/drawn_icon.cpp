/*
 * Paints an IconDrawing into transparent square pixmaps, scaling its 16-unit grid to each size.
 */
#include "platform/qt/drawn_icon.h"

#include <QPainter>

namespace platform {

QPixmap DrawnPixmap(int size, const IconDrawing& draw) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing, true);
  // At 48 pixels one unit is 3 pixels.
  draw(painter, size / 16.0);
  painter.end();
  return pixmap;
}

QIcon DrawnIcon(const IconDrawing& draw) {
  QIcon icon;
  for (int size : {16, 32, 48}) {
    icon.addPixmap(DrawnPixmap(size, draw));
  }
  return icon;
}

}  // namespace platform
