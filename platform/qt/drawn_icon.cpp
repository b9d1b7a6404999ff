#include "platform/qt/drawn_icon.h"

#include <QPainter>
#include <QPixmap>

namespace platform {

QIcon DrawnIcon(const std::function<void(QPainter& painter, qreal unit)>& draw) {
  QIcon icon;
  for (int size : {16, 32, 48}) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing, true);
    draw(painter, size / 16.0);
    painter.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

}  // namespace platform
