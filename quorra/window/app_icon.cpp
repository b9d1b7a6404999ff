#include "quorra/window/app_icon.h"

#include <QPainter>
#include <QPixmap>

namespace quorra::window {

QIcon AppIcon() {
  QIcon icon;
  for (int size : {16, 32, 48}) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const qreal unit = size / 16.0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 168, 255));
    painter.drawRoundedRect(QRectF(1 * unit, 8 * unit, 14 * unit, 7 * unit), unit, unit);
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(4 * unit, 11 * unit, 8 * unit, 2 * unit));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0, 120, 200), unit * 1.2, Qt::SolidLine, Qt::RoundCap));
    painter.drawArc(QRectF(4 * unit, 2 * unit, 8 * unit, 8 * unit), 30 * 16, 120 * 16);
    painter.drawArc(QRectF(6 * unit, 4.5 * unit, 4 * unit, 4 * unit), 30 * 16, 120 * 16);
    icon.addPixmap(pixmap);
  }
  return icon;
}

}  // namespace quorra::window
