#pragma once

#include <QPushButton>

namespace olvast::controls {

// An owner-drawn push button with a 16 x 16 icon at (10, 12) and its caption at (35, 12); both
// move one pixel right and down while the button is held, are drawn greyed while it is disabled,
// and a focus rectangle is drawn 3 pixels inside the edge (a quarter of the shorter side when
// that side is under 16 pixels) while it has the focus.
class CSXButton : public QPushButton {
  Q_OBJECT

 public:
  explicit CSXButton(const QString& caption, QWidget* parent = nullptr);

  QSize sizeHint() const override;

  // How far inside the edge the focus rectangle is drawn for a button of this size.
  static int FocusInset(const QSize& size);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace olvast::controls
