#include "platform/qt/preloaded_picture_style.h"

#include <qdrawutil.h>
#include <QApplication>
#include <QGroupBox>
#include <QIcon>
#include <QStyleFactory>
#include <QStyleOption>

#include "platform/qt/built_in_picture.h"

namespace platform {
namespace {

const QString kPictures = QStringLiteral(":/qt-project.org/styles/commonstyle/images/");

// A picture of the style's resources.
QPixmap StylePicture(const QString& name) {
  return BuiltInPicture(kPictures + name, "png");
}

// Fusion's room between a group box's top edge and its frame, beyond the title's height.
constexpr int kGroupBoxTopMargin = 3;

}  // namespace

PreloadedPictureStyle::PreloadedPictureStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))),
      groupBoxFrame_(StylePicture(QStringLiteral("fusion_groupbox.png"))) {}

void PreloadedPictureStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                          QPainter* painter, const QWidget* widget) const {
  if (element != PE_FrameGroupBox) {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    return;
  }
  // As Fusion frames a group box: below its title (a box without title or check box keeps only
  // the margin), the picture's 6-pixel corners kept and its edges stretched.
  int topMargin = kGroupBoxTopMargin;
  const auto* box = qobject_cast<const QGroupBox*>(widget);
  if (box == nullptr || box->isCheckable() || !box->title().isEmpty()) {
    topMargin +=
        qMax(baseStyle()->pixelMetric(PM_ExclusiveIndicatorHeight), option->fontMetrics.height());
  }
  qDrawBorderPixmap(painter, option->rect.adjusted(0, topMargin, 0, 0), QMargins(6, 6, 6, 6),
                    groupBoxFrame_);
}

QIcon PreloadedPictureStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                                          const QWidget* widget) const {
  if (standardIcon != SP_ToolBarHorizontalExtensionButton) {
    return QProxyStyle::standardIcon(standardIcon, option, widget);
  }
  const bool rightToLeft =
      (option != nullptr ? option->direction : QGuiApplication::layoutDirection()) ==
      Qt::RightToLeft;
  QIcon icon;
  for (int size : {8, 16, 32}) {
    icon.addPixmap(StylePicture(QStringLiteral("toolbar-ext-h-%1%2.png")
                                    .arg(rightToLeft ? QStringLiteral("rtl-") : QString())
                                    .arg(size)));
  }
  return icon;
}

void UsePreloadedPictures() {
  if (QApplication::style()->name().compare(QStringLiteral("fusion"), Qt::CaseInsensitive) == 0) {
    QApplication::setStyle(new PreloadedPictureStyle);
  }
}

}  // namespace platform
