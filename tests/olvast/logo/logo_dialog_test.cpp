/*
 * Drives the NV logo download dialog through its controls, each found by numeric id. Each test
 * builds a shown dialog wired to a recording message service and a scripted file dialog. A picture
 * is loaded by queuing its path and clicking the file button. Pictures are written to a scratch
 * directory. Printers are virtual printer processes on 127.0.62.x, so the bytes and log they
 * receive can be compared with a LogoObject built from the same picture. Message lists are
 * compared whole, so any extra or missing message fails a test.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "olvast/controls/control_ids.h"
#include "olvast/controls/csx_button.h"
#include "olvast/controls/icons.h"
#include "olvast/logo/clogo_download_dlg.h"
#include "olvast/logo/logo_object.h"
#include "olvast/logo/logo_preview.h"
#include "olvast/messengers/messenger_factory.h"
#include "platform/qt/file_dialog_service.h"
#include "platform/qt/message_service.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/unprivileged_opens.h"
#include "tests/support/virtual_printer_process.h"

namespace {

using olvast::controls::FindControl;
using olvast::logo::CLogoDownloadDlg;
using Bytes = std::vector<std::uint8_t>;

// Addresses of this file's tests: 127.0.62.x, port 9100.
olvast::messengers::PortChoice Ethernet(int last) {
  return {static_cast<int>(olvast::messengers::PortIndex::Ethernet), 0,
          0x7F003E00u | static_cast<std::uint32_t>(last)};
}

// Each test gets a fresh scratch directory and fresh services, handed to the dialog through
// WindowServices; the dialog is a local of the test body, so it is destroyed before these members.
class LogoDialog : public ::testing::Test {
 protected:
  std::unique_ptr<CLogoDownloadDlg> MakeDialog(const olvast::messengers::PortChoice& port) {
    auto dialog =
        std::make_unique<CLogoDownloadDlg>(olvast::controls::WindowServices{messages, files}, port);
    // Shown so that visibility checks and key clicks act on a live window; isVisible on child
    // controls such as the progress bar is only true once the dialog itself is visible.
    dialog->show();
    return dialog;
  }

  // Writes a picture file; black where `black` says so, white elsewhere.
  QString WritePicture(const std::string& name, int width, int height,
                       const std::function<bool(int, int)>& black) {
    // The predicate decides each dot, so a test can draw a pattern whose packed raster bytes it
    // can predict.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        image.setPixel(x, y, black(x, y) ? 0xFF000000u : 0xFFFFFFFFu);
      }
    }
    // QImage::save picks the format from the suffix, so wide80.png is saved as PNG and the .bmp
    // names as BMP.
    const QString path = QString::fromStdString(dir.File(name));
    // EXPECT rather than ASSERT: the path is returned even if saving failed, and the test goes on.
    EXPECT_TRUE(image.save(path));
    return path;
  }

  static void Click(CLogoDownloadDlg& dialog, int id) {
    auto* button = FindControl<QAbstractButton>(&dialog, id);
    // An ASSERT inside a void helper only leaves the helper; the id is streamed so the failure
    // names the missing control.
    ASSERT_NE(button, nullptr) << id;
    button->click();
  }

  // The scripted service answers the dialog's next file question with `path`; an empty QString
  // acts as a cancelled dialog. Control 1004 is the button labelled BMP File.
  void Choose(CLogoDownloadDlg& dialog, const QString& path) {
    files.answers << path;
    Click(dialog, 1004);
  }

  // 1028 is the current size line and 1029 the maximum size line.
  static QString Line(CLogoDownloadDlg& dialog, int id) {
    return FindControl<QLabel>(&dialog, id)->text();
  }

  testsupport::ScratchDir dir;
  platform::RecordingMessageService messages;
  platform::ScriptedFileDialogService files;
};

// The paper radio shown and the limit in force agree from the start.
TEST_F(LogoDialog, OpensForPos58WithNothingLoaded) {
  auto dialog = MakeDialog(Ethernet(1));
  EXPECT_EQ(dialog->windowTitle(), "NV Logo Download");
  // 1024 starts checked and 1025 does not; clicking 1025 later switches the limit to 576, so 1024
  // goes with the 384-dot limit shown here.
  EXPECT_TRUE(FindControl<QRadioButton>(dialog.get(), 1024)->isChecked());
  EXPECT_FALSE(FindControl<QRadioButton>(dialog.get(), 1025)->isChecked());
  EXPECT_EQ(dialog->limits().maxWidth, 384);
  EXPECT_EQ(Line(*dialog, 1029), "Max BMP Size: 384 x 600 dots");
  EXPECT_EQ(Line(*dialog, 1028), "Current BMP Size:");
  EXPECT_TRUE(FindControl<QRadioButton>(dialog.get(), 1020)->isChecked());
  // The bar stays hidden until a download runs.
  EXPECT_FALSE(FindControl<QProgressBar>(dialog.get(), 1043)->isVisible());
  EXPECT_EQ(FindControl<QPushButton>(dialog.get(), 1004)->text(), "BMP File");

  // 1005 starts a download; with no picture loaded, it only shows the reminder.
  Click(*dialog, 1005);
  EXPECT_EQ(messages.texts, QStringList{"Please load a BMP file first!"});
}

TEST_F(LogoDialog, PicturesBeyondThePaperAreRefusedAndTheCurrentOneStays) {
  auto dialog = MakeDialog(Ethernet(1));
  auto* preview = FindControl<olvast::logo::LogoPreview>(dialog.get(), 1027);
  // 10 x 12 is within both limits and smaller than the preview area, so the preview shows it at
  // its own size.
  Choose(*dialog, WritePicture("small.bmp", 10, 12, [](int, int) { return true; }));
  EXPECT_EQ(Line(*dialog, 1028), "Current BMP Size: 10 x 12");
  EXPECT_EQ(preview->PictureRect().size(), QSize(10, 12));

  const struct {
    const char* name;
    int width;
    int height;
    const char* message;
  } refused[] = {
      {"wide.bmp", 385, 10, "The width of the bitmap should not exceed 384 pixels!"},
      {"tall.bmp", 10, 601, "The height of the bitmap should not exceed 600 pixels!"},
  };
  // Each refused picture is one dot over a single limit; the refusal leaves the 10 x 12 picture,
  // its size line and dialog->picture() as they were.
  for (const auto& picture : refused) {
    // Cleared per case, so each check sees only this choice's message.
    messages.texts.clear();
    Choose(*dialog, WritePicture(picture.name, picture.width, picture.height,
                                 [](int, int) { return false; }));
    EXPECT_EQ(messages.texts, QStringList{picture.message}) << picture.name;
    EXPECT_EQ(Line(*dialog, 1028), "Current BMP Size: 10 x 12") << picture.name;
    EXPECT_EQ(dialog->picture().width, 10) << picture.name;
  }

  // A file that is no picture leaves the current one; its path is kept.
  const std::string junk = dir.File("junk.bmp");
  {
    // Written with plain stdio, so the file exists but holds no decodable picture.
    std::FILE* file = std::fopen(junk.c_str(), "w");
    std::fputs("not a picture", file);
    std::fclose(file);
  }
  messages.texts.clear();
  // An undecodable file shows no message and keeps the old picture, yet path() takes the new file.
  Choose(*dialog, QString::fromStdString(junk));
  EXPECT_TRUE(messages.texts.isEmpty());
  EXPECT_EQ(dialog->picture().width, 10);
  EXPECT_EQ(dialog->path(), QString::fromStdString(junk));

  // Under POS80 a 576-dot-wide picture is taken; the preview scales it into the area.
  Click(*dialog, 1025);
  EXPECT_EQ(Line(*dialog, 1029), "Max BMP Size: 576 x 600 dots");
  // 576 is exactly the POS80 width, so it is taken; being wider than the preview area, it is shown
  // filling the content width, with its height scaled below 100.
  Choose(*dialog, WritePicture("wide80.png", 576, 100, [](int x, int) { return x < 10; }));
  EXPECT_EQ(Line(*dialog, 1028), "Current BMP Size: 576 x 100");
  const QRect shown = preview->PictureRect();
  EXPECT_EQ(shown.width(), preview->contentsRect().width());
  EXPECT_LT(shown.height(), 100);
  // Cancelling the file dialog changes nothing.
  Choose(*dialog, QString());
  EXPECT_EQ(Line(*dialog, 1028), "Current BMP Size: 576 x 100");
}

// The largest picture goes out in 22 pieces while the bar shows each piece; the printer gets
// the whole block and the dialog says so.
TEST_F(LogoDialog, DownloadsInPiecesWithTheProgressBar) {
  testsupport::VirtualPrinterProcess printer({"--tcp", "127.0.62.1:9100"});
  auto dialog = MakeDialog(Ethernet(1));
  Click(*dialog, 1025);
  // 576 x 600 packs into 72 x 75 bytes, which gives a 43212-byte block and so 22 pieces of at most
  // 2000 bytes.
  Choose(*dialog, WritePicture("logo.bmp", 576, 600, [](int x, int y) { return (x ^ y) & 4; }));
  ASSERT_TRUE(dialog->hasPicture());

  auto* bar = FindControl<QProgressBar>(dialog.get(), 1043);
  std::vector<std::pair<int, bool>> steps;
  // Records each value change together with the bar's visibility at that moment, because after the
  // download the bar is hidden and its history is gone.
  QObject::connect(bar, &QProgressBar::valueChanged, bar,
                   [&steps, bar](int value) { steps.emplace_back(value, bar->isVisible()); });
  Click(*dialog, 1005);

  EXPECT_EQ(bar->maximum(), 22);
  EXPECT_FALSE(bar->isVisible());
  ASSERT_FALSE(steps.empty());
  for (int piece = 1; piece < 22; ++piece) {
    // Searched for rather than matched by position, so repeated or extra values do not matter;
    // each of pieces 1 to 21 must appear while the bar was visible.
    const auto found = std::find(steps.begin(), steps.end(), std::make_pair(piece, true));
    EXPECT_NE(found, steps.end()) << piece;
  }
  // The bar reaches 22 while still visible; it is hidden only after that.
  EXPECT_EQ(steps.back(), std::make_pair(22, true));
  EXPECT_EQ(messages.texts, QStringList{"Logo downloaded successfully"});

  // The block is rebuilt independently from the dialog's own picture, so this compares what was
  // sent, not how the file was decoded.
  olvast::logo::LogoObject expected(dialog->picture());
  const Bytes block(expected.data(), expected.data() + expected.size());
  EXPECT_EQ(printer.WaitForBytes(block.size()), block);
  const std::string log = printer.WaitForLog("NV logo definition closed (01)");
  EXPECT_NE(log.find("NV logo: 72 x 75 bytes (576 x 600 dots), 43200 data bytes\n"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("NV logo definition closed (01)"), std::string::npos) << log;
}

TEST_F(LogoDialog, PrintAndClearTheStoredLogo) {
  // A separate address keeps this printer apart from the other tests' printers.
  testsupport::VirtualPrinterProcess printer({"--tcp", "127.0.62.2:9100"});
  auto dialog = MakeDialog(Ethernet(2));
  Click(*dialog, 1023);  // "Double Size(W*H)"
  // 1017 prints the stored logo; a successful print shows no message.
  Click(*dialog, 1017);
  const Bytes print = {0x1B, 0x40, 0x1B, 0x61, 0x01, 0x1D, 0x54,
                       0x1C, 0x70, 0x01, 0x33, 0x1B, 0x40};
  EXPECT_EQ(printer.WaitForBytes(print.size()), print);
  EXPECT_TRUE(messages.texts.isEmpty());

  Click(*dialog, 1019);
  const Bytes clear = {0x1C, 0x71, 0x01, 0x01, 0x00, 0x01, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0x01};
  // The printer's byte record keeps what came earlier, so after the clear (1019) it must hold the
  // print bytes followed by the clear bytes.
  Bytes both = print;
  both.insert(both.end(), clear.begin(), clear.end());
  EXPECT_EQ(printer.WaitForBytes(both.size()), both);
  EXPECT_EQ(messages.texts, QStringList{"Logo cleared successfully!"});
}

// Nothing listens on the address: the first piece fails, the bar goes away, and clearing
// reports its own failure.
TEST_F(LogoDialog, UnreachablePrinterFailsAtTheFirstPiece) {
  // No printer is started on 127.0.62.9.
  auto dialog = MakeDialog(Ethernet(9));
  Choose(*dialog, WritePicture("logo.bmp", 16, 16, [](int x, int) { return x < 8; }));
  auto* bar = FindControl<QProgressBar>(dialog.get(), 1043);
  Click(*dialog, 1005);
  EXPECT_FALSE(bar->isVisible());
  // The failed first piece hides the bar and leaves its value at 0.
  EXPECT_EQ(bar->value(), 0);
  Click(*dialog, 1019);
  Click(*dialog, 1017);
  // The list must hold exactly one download failure followed by one command failure, so any
  // further message from the other clicks fails the test.
  EXPECT_EQ(messages.texts,
            (QStringList{"Download failed, please make sure your printer is properly connected!",
                         "Command failed, please make sure your printer is properly connected!"}));
}

// A parallel port node the user may not open: both failures carry the device and the fix.
TEST_F(LogoDialog, NodeWithoutPermissionNamesTheDeviceAndTheFix) {
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);  // an ordinary user may look inside
  const std::string node = dir.File("lp-locked");
  // The FIFO becomes the LPT2 node; chmod to 0 removes every permission bit, so an open by an
  // ordinary user is denied.
  ASSERT_EQ(::mkfifo(node.c_str(), 0600), 0);
  ASSERT_EQ(::chmod(node.c_str(), 0), 0);
  testsupport::ScopedEnv map("PRINTER_TOOLS_PORT_MAP", "LPT2=" + node);
  auto dialog = MakeDialog({static_cast<int>(olvast::messengers::PortIndex::Lpt2), 0, 0});
  Choose(*dialog, WritePicture("logo.bmp", 16, 16, [](int x, int) { return x < 8; }));
  {
    // Only inside this scope are opens made as an ordinary user; without that, a privileged test
    // run could open the node despite its mode.
    testsupport::UnprivilegedOpens user;
    ASSERT_TRUE(user.active()) << "cannot open files as an ordinary user";
    Click(*dialog, 1005);
    Click(*dialog, 1019);
  }
  EXPECT_EQ(messages.texts,
            (QStringList{"Download failed, please make sure your printer is properly connected!",
                         "Command failed, please make sure your printer is properly connected!"}));
  const QString details = QString::fromStdString(
      "Device: " + node +
      "\npermission denied: add your user to the lp/dialout group or install the udev rule");
  // Each of the two failures carries the same details, naming the node and the permission fix.
  EXPECT_EQ(messages.details, (QStringList{details, details}));
}

TEST_F(LogoDialog, EnterAndEscLeaveItOpenEscButtonCloses) {
  auto dialog = MakeDialog(Ethernet(9));
  // Escape does not close the dialog.
  QTest::keyClick(dialog.get(), Qt::Key_Escape);
  EXPECT_TRUE(dialog->isVisible());
  FindControl<QRadioButton>(dialog.get(), 1021)->setFocus();
  // With focus on radio 1021, Return does not close the dialog through a default button either.
  QTest::keyClick(dialog.get(), Qt::Key_Return);
  EXPECT_TRUE(dialog->isVisible());
  // 1018 is the button that hides the dialog, and it shows no message.
  Click(*dialog, 1018);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_TRUE(messages.texts.isEmpty());
}

// The file button draws its icon at (10, 12), one pixel further while it is held.
TEST(CSXButton, IconMovesWhileHeldAndFocusInsetFollowsTheSize) {
  olvast::controls::CSXButton button(QStringLiteral("BMP File"));
  const QIcon icon = olvast::controls::BmpFileIcon();
  button.setIcon(icon);
  // Sized to its hint, so the grab covers the whole button at a known size.
  button.resize(button.sizeHint());
  // The icon's own 16 x 16 pixmap in ARGB32 is the reference for the drawn pixels.
  const QImage expected =
      icon.pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32);
  // The icon's dark outline pixel at (2, 0) of the icon.
  ASSERT_EQ(qGray(expected.pixel(2, 0)), 0x40);
  for (const bool held : {false, true}) {
    button.setDown(held);
    const QImage drawn = button.grab().toImage();
    const int shift = held ? 1 : 0;
    // The icon's top-left sits at (10, 12), or (11, 13) while held, so icon pixel (2, 0) lands at
    // (12, 12) or (13, 13).
    EXPECT_EQ(drawn.pixel(10 + 2 + shift, 12 + shift), expected.pixel(2, 0)) << held;
  }
  EXPECT_EQ(olvast::controls::CSXButton::FocusInset(QSize(80, 40)), 3);
  EXPECT_EQ(olvast::controls::CSXButton::FocusInset(QSize(80, 16)), 3);
  EXPECT_EQ(olvast::controls::CSXButton::FocusInset(QSize(80, 12)), 3);
  EXPECT_EQ(olvast::controls::CSXButton::FocusInset(QSize(8, 40)), 2);
}

}  // namespace
