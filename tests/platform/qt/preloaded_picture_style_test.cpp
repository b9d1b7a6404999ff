#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QPixmap>
#include <QStyle>
#include <QStyleFactory>
#include <QVBoxLayout>
#include <memory>

#include "platform/qt/built_in_picture.h"
#include "platform/qt/preloaded_picture_style.h"
#include "platform/qt/widget_setup.h"

namespace {

// A window with a menu bar and a group box, painted: no image plugin is loaded into the process.
// (The first test of this executable: the others load pictures the usual way.)
TEST(PreloadedPictureStyle, PaintingAWindowLoadsNoImagePlugin) {
  platform::SetUpWidgets();
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  layout->setMenuBar(new QMenuBar);
  auto* box = new QGroupBox(QStringLiteral("Port Settings"));
  box->setLayout(new QVBoxLayout);
  box->layout()->addWidget(new QLabel(QStringLiteral("inside")));
  layout->addWidget(box);
  window.show();
  ASSERT_FALSE(window.grab().isNull());
  QFile maps(QStringLiteral("/proc/self/maps"));
  ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
  const QByteArray mapped = maps.readAll();
  EXPECT_FALSE(mapped.contains("/imageformats/")) << mapped.constData();
}

// A dialog-like widget with the group boxes Fusion frames in different ways: titled, untitled,
// checkable, and one with a large title font.
std::unique_ptr<QWidget> GroupBoxes(QStyle* style) {
  auto window = std::make_unique<QWidget>();
  auto* layout = new QVBoxLayout(window.get());
  auto* titled = new QGroupBox(QStringLiteral("Port Settings"));
  titled->setLayout(new QVBoxLayout);
  titled->layout()->addWidget(new QLabel(QStringLiteral("inside")));
  auto* untitled = new QGroupBox;
  untitled->setLayout(new QVBoxLayout);
  untitled->layout()->addWidget(new QLabel(QStringLiteral("no title")));
  auto* checkable = new QGroupBox(QStringLiteral("Checkable"));
  checkable->setCheckable(true);
  auto* large = new QGroupBox(QStringLiteral("Large title"));
  QFont font = large->font();
  font.setPointSize(font.pointSize() * 2);
  large->setFont(font);
  for (QGroupBox* box : {titled, untitled, checkable, large}) {
    box->setMinimumSize(160, 70);
    layout->addWidget(box);
  }
  for (QWidget* widget : window->findChildren<QWidget*>()) {
    widget->setStyle(style);
  }
  window->setStyle(style);
  return window;
}

TEST(PreloadedPictureStyle, FramesGroupBoxesExactlyAsFusionDoes) {
  std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
  platform::PreloadedPictureStyle preloaded;
  const QImage expected = GroupBoxes(fusion.get())->grab().toImage();
  const QImage drawn = GroupBoxes(&preloaded)->grab().toImage();
  ASSERT_FALSE(expected.isNull());
  EXPECT_EQ(drawn, expected);
}

// The same pixels as the pictures read the usual way (compared in one pixel format).
TEST(PreloadedPictureStyle, PicturesAreTheStylesOwn) {
  const auto pixels = [](const QImage& image) {
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  };
  const QString pictures = QStringLiteral(":/qt-project.org/styles/commonstyle/images/");
  const QString frame = pictures + QStringLiteral("fusion_groupbox.png");
  const QImage built = platform::BuiltInPicture(frame, "png").toImage();
  ASSERT_FALSE(built.isNull());
  EXPECT_EQ(pixels(built), pixels(QImage(frame)));
  EXPECT_TRUE(platform::BuiltInPicture(QStringLiteral(":/missing.png"), "png").isNull());
  EXPECT_TRUE(platform::BuiltInPicture(frame, "xpm").isNull());  // not that format

  std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
  platform::PreloadedPictureStyle preloaded;
  const QStyle::StandardPixmap overflow = QStyle::SP_ToolBarHorizontalExtensionButton;
  const QIcon expected = fusion->standardIcon(overflow);
  const QIcon arrow = preloaded.standardIcon(overflow);
  for (int size : {8, 12, 16, 24, 32}) {
    EXPECT_EQ(pixels(arrow.pixmap(size).toImage()), pixels(expected.pixmap(size).toImage()))
        << size;
  }
}

}  // namespace
