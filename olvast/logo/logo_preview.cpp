/*
 * Draws the preview. The frame is sized to the fixed area plus its border, the area is filled
 * white, and the picture is scaled into the rectangle PlacePreview gives, starting at the
 * top-left.
 */
#include "olvast/logo/logo_preview.h"

#include <QPainter>

#include "olvast/logo/preview_rule.h"

namespace olvast::logo {

LogoPreview::LogoPreview(const QSize& area, QWidget* parent) : QFrame(parent) {
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setLineWidth(1);
  setFixedSize(area + QSize(2 * frameWidth(), 2 * frameWidth()));
}

void LogoPreview::ShowPicture(const QImage& picture) {
  picture_ = picture;
  update();
}

QRect LogoPreview::PictureRect() const {
  const QRect area = contentsRect();
  if (picture_.isNull()) {
    return QRect(area.topLeft(), QSize());
  }
  const PreviewPlacement placement =
      PlacePreview(picture_.width(), picture_.height(), area.width(), area.height());
  return QRect(area.topLeft(), QSize(placement.width, placement.height));
}

void LogoPreview::paintEvent(QPaintEvent* event) {
  {
    QPainter painter(this);
    painter.fillRect(contentsRect(), Qt::white);
    if (!picture_.isNull()) {
      painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
      painter.drawImage(PictureRect(), picture_);
    }
  }
  QFrame::paintEvent(event);
}

}  // namespace olvast::logo
