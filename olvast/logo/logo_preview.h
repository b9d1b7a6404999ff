#pragma once

#include <QFrame>
#include <QImage>

namespace olvast::logo {

// The sunken preview area of the logo dialog: white, with the current picture drawn from the
// top-left corner by the preview rule (preview_rule.h).
class LogoPreview : public QFrame {
  Q_OBJECT

 public:
  explicit LogoPreview(const QSize& area, QWidget* parent = nullptr);

  void ShowPicture(const QImage& picture);
  // Where the picture is drawn, in the area's coordinates; empty without a picture.
  QRect PictureRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage picture_;
};

}  // namespace olvast::logo
