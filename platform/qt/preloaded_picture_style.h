#pragma once

#include <QPixmap>
#include <QProxyStyle>

namespace platform {

// The Fusion style with its own pictures for the group box frame and the menu bar's overflow
// arrow, decoded once by Qt's built-in PNG reader. Fusion itself loads them from its resources
// through an image reader that asks every image plugin (gif, ico, jpeg) whether it knows the
// file, which loads those plugins and libjpeg into every window at its first paint, although no
// window shows such a picture at start. What is drawn is the same, pixel for pixel.
class PreloadedPictureStyle : public QProxyStyle {
  Q_OBJECT

 public:
  PreloadedPictureStyle();

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
  QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;

 private:
  QPixmap groupBoxFrame_;
};

// Makes the application's style a PreloadedPictureStyle when it is Fusion (the style Qt chooses
// where the desktop names no other); any other style is left as it is.
void UsePreloadedPictures();

}  // namespace platform
