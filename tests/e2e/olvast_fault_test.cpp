// Olvast's main window against printers that fail in the ways users meet: each failure ends
// within its bound with the window's own message (and, where the user can fix it, the device and
// the fix as details), and the window works afterwards: the next action reaches a sound printer.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QImage>
#include <QProgressBar>
#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>

#include "olvast/app/cprinter_dlg.h"
#include "olvast/controls/control_ids.h"
#include "olvast/logo/clogo_download_dlg.h"
#include "olvast/logo/logo_limits.h"
#include "olvast/logo/logo_object.h"
#include "olvast/messengers/messenger.h"
#include "platform/qt/file_dialog_service.h"
#include "platform/qt/ipv4_address_edit.h"
#include "platform/qt/message_service.h"
#include "platform/tcp_client.h"
#include "tests/olvast/app/window_test_support.h"
#include "tests/support/scenario_time.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/unprivileged_opens.h"
#include "tests/support/unusable_ports.h"
#include "tests/support/virtual_printer_process.h"

namespace {

using namespace std::chrono_literals;
using olvast::controls::FindControl;
using olvast::messengers::kWriteWait;
using Bytes = std::vector<std::uint8_t>;
using testsupport::VirtualPrinterProcess;

constexpr char kCannotOpen[] = "Can not open communication port!";
constexpr char kDownloadFailed[] =
    "Download failed, please make sure your printer is properly connected!";
constexpr char kPermission[] =
    "permission denied: add your user to the lp/dialout group or install the udev rule";
constexpr char kBusy[] = "busy: another program has the port open";
const Bytes kCutPaper = {0x1D, 0x56, 0x42, 0x18};

// The program's own bounds, and a second more.
constexpr auto kWriteBound = kWriteWait + 1s;
constexpr auto kConnectBound = platform::kTcpConnectTimeout + 1s;

// Addresses of this file's tests: 127.0.0.91 to 127.0.0.93 for the failing printers; the sound
// printer each case ends with is on 127.0.0.94.
class OlvastFaultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // As the program's main does: a printer that goes away must not end the process.
    std::signal(SIGPIPE, SIG_IGN);
    std::filesystem::create_directories(tree + "/dev");
    // The largest picture POS80 takes, 576 x 600: a 43212-byte block in 22 pieces.
    QImage image(576, 600, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        image.setPixel(x, y, ((x ^ y) & 4) != 0 ? 0xFF000000u : 0xFFFFFFFFu);
      }
    }
    ASSERT_TRUE(image.save(QString::fromStdString(picture)));
  }

  void MakeWindow(const std::string& portMap) {
    window.reset();
    map_.reset();  // restores the variable before it is set again
    map_ = std::make_unique<testsupport::ScopedEnv>("PRINTER_TOOLS_PORT_MAP", portMap);
    window = std::make_unique<olvast::app::CprinterDlg>(
        olvast::controls::WindowServices{messages, files});
    window->show();
  }

  void ChoosePort(const QString& port, int lastOctet = 0) {
    auto* ports = FindControl<QComboBox>(window.get(), 1000);
    ports->setCurrentIndex(ports->findText(port));
    ASSERT_EQ(ports->currentText(), port);
    if (lastOctet != 0) {
      FindControl<platform::Ipv4AddressEdit>(window.get(), 1042)->setAddress(127, 0, 0, lastOctet);
    }
  }

  void Press(int id) { FindControl<QAbstractButton>(window.get(), id)->click(); }

  // Downloads the picture as NV logo through the main window's logo dialog; `beforePiece` runs
  // as the bar moves to each piece. Gives how long the download took and the whole block.
  std::pair<std::chrono::microseconds, Bytes> DownloadLogo(
      const std::function<void(int piece)>& beforePiece) {
    std::chrono::microseconds took{};
    Bytes block;
    bool seen = false;
    olvasttest::WhenModal<olvast::logo::CLogoDownloadDlg>(
        window.get(), seen, [&](olvast::logo::CLogoDownloadDlg& dialog) {
          FindControl<QAbstractButton>(&dialog, 1025)->click();  // POS80
          files.answers << QString::fromStdString(picture);
          FindControl<QAbstractButton>(&dialog, 1004)->click();
          auto* bar = FindControl<QProgressBar>(&dialog, 1043);
          QObject::connect(bar, &QProgressBar::valueChanged, bar, beforePiece);
          took = testsupport::TimeOf([&] { FindControl<QAbstractButton>(&dialog, 1005)->click(); });
          olvast::logo::LogoObject logo(dialog.picture());
          block.assign(logo.data(), logo.data() + logo.size());
        });
    Press(1017);
    EXPECT_TRUE(seen);
    return {took, block};
  }

  // The window afterwards: the next action reaches a sound printer over Ethernet, and nothing
  // more is shown.
  void ExpectUsableAfterwards() {
    VirtualPrinterProcess sound({"--tcp", "127.0.0.94:9100"});
    const auto shown = messages.texts.size();
    ChoosePort(QStringLiteral("Ethernet"), 94);
    Press(1048);
    EXPECT_EQ(sound.WaitForBytes(kCutPaper.size()), kCutPaper);
    EXPECT_EQ(messages.texts.size(), shown) << messages.texts.join("; ").toStdString();
  }

  testsupport::ScratchDir root;
  const std::string tree = root.File("usb");
  const std::string picture = root.File("logo.bmp");
  testsupport::ScopedEnv sysfs{"PRINTER_TOOLS_SYSFS_ROOT", tree + "/sys"};
  testsupport::ScopedEnv dev{"PRINTER_TOOLS_DEV_ROOT", tree + "/dev"};
  std::unique_ptr<testsupport::ScopedEnv> map_;
  platform::RecordingMessageService messages;
  platform::ScriptedFileDialogService files;
  std::unique_ptr<olvast::app::CprinterDlg> window;
};

// The 43 KB logo download to a printer that stops taking data after 1000 bytes, on every kind
// of port: it fails with the dialog's message within its bound, never "downloaded" with the
// rest lost. A printer that hangs up has done so before the second piece goes out.
TEST_F(OlvastFaultTest, LogoDownloadToAPrinterThatStopsTakingDataFails) {
  struct Case {
    const char* name;
    std::vector<std::string> printer;
    const char* port;
    int lastOctet;
    bool hangsUp;
  };
  const std::string lpt = root.File("lp1");
  const Case cases[] = {
      {"logo over TCP, printer stops reading",
       {"--tcp", "127.0.0.91:9100", "--stall-after", "1000"},
       "Ethernet",
       91,
       false},
      {"logo over TCP, printer reads part and hangs up",
       {"--tcp", "127.0.0.92:9100", "--hang-up-after", "1000"},
       "Ethernet",
       92,
       true},
      {"logo over a pty, far end closes", {"--serial", "--hang-up-after", "1000"}, "COM1", 0, true},
      {"logo over a FIFO, reader goes away",
       {"--fifo", lpt, "--hang-up-after", "1000"},
       "LPT1",
       0,
       true},
      {"logo over USB, printer unplugged mid-send",
       {"--usb-tree", tree, "--vid", "0FE6", "--pid", "811E", "--usb-pty", "--hang-up-after",
        "1000"},
       "USB001",
       0,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    messages.texts.clear();
    VirtualPrinterProcess printer(c.printer);
    MakeWindow(printer.serialPath().empty() ? "LPT1=" + lpt : "COM1=" + printer.serialPath());
    ChoosePort(QString::fromLatin1(c.port), c.lastOctet);
    const auto [took, block] = DownloadLogo([&](int piece) {
      if (c.hangsUp && piece == 1) {
        printer.WaitForLog("hung up after 1000 bytes");
      }
    });
    testsupport::ExpectWithinBound(c.name, took, kWriteBound);
    EXPECT_EQ(messages.texts, QStringList{kDownloadFailed});
    const Bytes received = printer.Received();
    EXPECT_EQ(received.size(), 1000u);
    EXPECT_TRUE(std::equal(received.begin(), received.end(), block.begin()));
    ExpectUsableAfterwards();
  }
}

// Actions on ports that cannot take the command: each shows "Can not open communication port!",
// with the device and the fix as details when the user can do something about it.
TEST_F(OlvastFaultTest, ActionsOnPortsThatCannotBeUsedSaySoWithTheFix) {
  const testsupport::UnusablePorts unusable(root.path());
  MakeWindow("COM1=" + unusable.heldSerial() + ";LPT1=" + unusable.unreadNode() +
             ";LPT2=" + unusable.lockedNode());

  // A USB printer in use, unplugged before the next action (whose press comes before the window
  // has heard of the removal).
  const auto unplugUsbPrinter = [this] {
    VirtualPrinterProcess usb({"--usb-tree", tree, "--vid", "0FE6", "--pid", "811E", "--usb-pty"});
    Press(1048);
    EXPECT_EQ(usb.WaitForBytes(kCutPaper.size()), kCutPaper);
  };
  struct Case {
    const char* name;
    const char* port;
    int lastOctet;
    std::function<void()> before;
    bool asOrdinaryUser;
    std::string details;
    std::chrono::milliseconds bound;
  };
  const Case cases[] = {
      {"action over TCP, connection refused", "Ethernet", 93, {}, false, "", kConnectBound},
      {"action on a FIFO without a reader", "LPT1", 0, {}, false, "", kWriteBound},
      {"action on a node without permission",
       "LPT2",
       0,
       {},
       true,
       "Device: " + unusable.lockedNode() + "\n" + kPermission,
       kWriteBound},
      {"action on a port another program holds",
       "COM1",
       0,
       {},
       false,
       "Device: " + unusable.heldSerial() + "\n" + kBusy,
       kWriteBound},
      {"action on a USB printer unplugged since the last", "USB001", 0, unplugUsbPrinter, false, "",
       kWriteBound},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    messages.texts.clear();
    messages.details.clear();
    ChoosePort(QString::fromLatin1(c.port), c.lastOctet);
    if (c.before) {
      c.before();
    }
    std::unique_ptr<testsupport::UnprivilegedOpens> user;
    if (c.asOrdinaryUser) {
      user = std::make_unique<testsupport::UnprivilegedOpens>();
      ASSERT_TRUE(user->active()) << "cannot open files as an ordinary user";
    }
    const auto took = testsupport::TimeOf([this] { Press(1048); });
    user.reset();
    testsupport::ExpectWithinBound(c.name, took, c.bound);
    EXPECT_EQ(messages.texts, QStringList{kCannotOpen});
    EXPECT_EQ(messages.details, QStringList{QString::fromStdString(c.details)});
    ExpectUsableAfterwards();
  }
}

}  // namespace

// A USB printer's driver takes a write at once and ends the transfer only when the printer has
// the bytes. A printer that never ends it (off line, out of paper) fails the action and the
// logo clear within the write's bound, never "Logo cleared successfully!"; one that ends each
// transfer after 300 ms succeeds, and its bytes arrive.
TEST_F(OlvastFaultTest, UsbActionsSucceedOnlyOnceThePrinterHasTheBytes) {
  struct Case {
    const char* hold;
    QStringList shown;
  };
  const Case cases[] = {
      {"never", {kCannotOpen, olvast::logo::kClearFailed}},
      {"300", {olvast::logo::kCleared}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("transfers end after ") + c.hold);
    messages.texts.clear();
    VirtualPrinterProcess printer(
        {"--usb-tree", tree, "--vid", "0FE6", "--pid", "811E", "--usb-hold", c.hold});
    MakeWindow("");
    ChoosePort(QStringLiteral("USB001"));
    const auto cut = testsupport::TimeOf([this] { Press(1048); });
    bool seen = false;
    std::chrono::microseconds clear{};
    olvasttest::WhenModal<olvast::logo::CLogoDownloadDlg>(
        window.get(), seen, [&clear](olvast::logo::CLogoDownloadDlg& dialog) {
          clear = testsupport::TimeOf([&dialog] {
            FindControl<QAbstractButton>(&dialog, 1019)->click();
          });
        });
    Press(1017);
    ASSERT_TRUE(seen);
    EXPECT_EQ(messages.texts, c.shown);
    testsupport::ExpectWithinBound("cut, transfers end after " + std::string(c.hold), cut,
                                   kWriteBound);
    testsupport::ExpectWithinBound("logo clear, transfers end after " + std::string(c.hold),
                                   clear, kWriteBound);
    if (std::string(c.hold) != "never") {
      EXPECT_GE(cut, 300ms);
      const Bytes received = printer.WaitForBytes(kCutPaper.size() + 1);
      ASSERT_GT(received.size(), kCutPaper.size());
      EXPECT_TRUE(std::equal(kCutPaper.begin(), kCutPaper.end(), received.begin()));
    }
    window.reset();  // the shared USB messenger closes its node
  }
}
