/*
 * Sizes and paints the owner-drawn button. The style draws only the bevel, and the icon, caption
 * and focus frame are drawn over it at fixed offsets; sizeHint reserves room for those same
 * offsets.
 */
#include "olvast/controls/csx_button.h"

#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <algorithm>

namespace olvast::controls {
namespace {

const QPoint kIconAt(10, 12);
const QPoint kCaptionAt(35, 12);
constexpr int kIconSize = 16;
constexpr int kMargin = 12;

}  // namespace

CSXButton::CSXButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
  setIconSize(QSize(kIconSize, kIconSize));
}

QSize CSXButton::sizeHint() const {
  const QFontMetrics metrics = fontMetrics();
  // Width is the caption start (35) plus the text's advance plus 12. Height is the lower of the
  // icon's bottom (12 + 16 = 28) and the caption's bottom, plus 12. With a 16-pixel font this is
  // max(28, 28) + 12 = 40.
  return QSize(kCaptionAt.x() + metrics.horizontalAdvance(text()) + kMargin,
               std::max(kIconAt.y() + kIconSize, kCaptionAt.y() + metrics.height()) + kMargin);
}

int CSXButton::FocusInset(const QSize& size) {
  const int shorter = std::min(size.width(), size.height());
  // For example, a 10 x 40 button gives 10 / 4 = 2, and a 20 x 40 button gives 3.
  return shorter < 16 ? shorter / 4 : 3;
}

void CSXButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton frame;
  initStyleOption(&frame);
  // The bevel is drawn bare: text, icon and focus state are cleared so that the style paints none
  // of them under the custom ones.
  frame.text.clear();
  frame.icon = QIcon();
  frame.state &= ~QStyle::State_HasFocus;
  painter.drawControl(QStyle::CE_PushButtonBevel, frame);

  const QPoint shift = isDown() ? QPoint(1, 1) : QPoint(0, 0);
  const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
  painter.drawPixmap(kIconAt + shift, icon().pixmap(QSize(kIconSize, kIconSize), mode));
  const QRect captionArea(kCaptionAt + shift, QSize(width() - kCaptionAt.x(), height()));
  painter.drawItemText(captionArea, Qt::AlignLeft | Qt::AlignTop, palette(), isEnabled(), text(),
                       QPalette::ButtonText);

  if (hasFocus()) {
    const int inset = FocusInset(size());
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = rect().adjusted(inset, inset, -inset, -inset);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
  }
}

}  // namespace olvast::controls
