// Printers that fail in the ways users meet: each failure ends within its bound with a message
// the user understands, and the window works afterwards (it connects to a sound printer and the
// next button's bytes arrive).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <chrono>
#include <functional>
#include <memory>

#include "platform/device_io.h"
#include "platform/qt/file_dialog_service.h"
#include "platform/qt/ipv4_address_edit.h"
#include "platform/qt/message_service.h"
#include "tests/support/scenario_time.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/virtual_printer_process.h"
#include "varnex/app/cvarnex_dlg.h"

namespace {

using namespace std::chrono_literals;
using platform::UiLanguage;
using varnex::controls::FindControl;

constexpr char kDropped[] = "The printer is not connected or dropped!";
constexpr char kOccupied[] = "This port is occupied or damaged";

// Addresses of this file's tests: 127.0.51.x; the sound printer each test ends with is on .99.
class VarnexFaultTest : public ::testing::Test {
 protected:
  void MakeWindow(const std::string& portMap = "") {
    window.reset();
    map_.reset();  // restores the variable before it is set again
    map_ = std::make_unique<testsupport::ScopedEnv>("PRINTER_TOOLS_PORT_MAP", portMap);
    testsupport::ScopedEnv sysfs("PRINTER_TOOLS_SYSFS_ROOT", root.path());
    window = std::make_unique<varnex::app::CVarnexDlg>(
        varnex::app::WindowServices{messages, files, sleeper}, UiLanguage::English);
    window->show();
  }

  void Connect(const QString& port, int lastOctet = 0) {
    QComboBox* ports = FindControl<QComboBox>(window.get(), 1001);
    ports->setCurrentIndex(ports->findText(port));
    if (lastOctet != 0) {
      FindControl<platform::Ipv4AddressEdit>(window.get(), 1005)->setAddress(127, 0, 51, lastOctet);
    }
    FindControl<QPushButton>(window.get(), 1006)->click();
  }

  // Sends `bytes` bytes through the print box in hexadecimal and gives how long it took.
  std::chrono::milliseconds PrintHex(std::size_t bytes) {
    window->tabs()->setCurrentIndex(0);
    QString text;
    text.reserve(static_cast<qsizetype>(bytes * 3));
    for (std::size_t i = 0; i < bytes; ++i) {
      text += QStringLiteral("41 ");
    }
    FindControl<QPlainTextEdit>(window->page(0), 1053)->setPlainText(text);
    FindControl<QCheckBox>(window->page(0), 1054)->setChecked(true);
    const auto start = std::chrono::steady_clock::now();
    FindControl<QPushButton>(window->page(0), 1055)->click();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 start);
  }

  // The window afterwards: it connects to a sound printer over Ethernet (after a disconnect
  // where a failed Ethernet send kept the connection) and the next button's bytes arrive.
  void ExpectUsableAfterwards() {
    if (window->IsConnected()) {
      FindControl<QPushButton>(window.get(), 1006)->click();
    }
    testsupport::VirtualPrinterProcess sound({"--tcp", "127.0.51.99:9100"});
    Connect(QStringLiteral("Ethernet"), 99);
    ASSERT_TRUE(window->IsConnected());
    window->tabs()->setCurrentIndex(0);
    FindControl<QPushButton>(window->page(0), 1033)->click();
    EXPECT_EQ(sound.WaitForBytes(4), (std::vector<std::uint8_t>{0x1B, 0x4E, 0x03, 0x01}));
  }

  testsupport::ScratchDir root;
  std::unique_ptr<testsupport::ScopedEnv> map_;
  platform::RecordingMessageService messages;
  platform::ScriptedFileDialogService files;
  platform::RecordingSleeper sleeper;
  std::unique_ptr<varnex::app::CVarnexDlg> window;
};

// A large send to a printer that stops reading, or that reads part and hangs up, over TCP and
// over a serial line: the send fails (never "succeeds" with the rest lost) within its bound.
TEST_F(VarnexFaultTest, PrinterThatStopsTakingDataFailsTheSend) {
  struct Case {
    const char* name;
    std::vector<std::string> printer;
    int lastOctet;  // 0: serial
    std::chrono::milliseconds bound;
  };
  const Case cases[] = {
      // The send's own bound: 5 s plus twice the time the bytes take at 100 kB/s.
      {"TCP, stops reading", {"--tcp", "127.0.51.1:9100", "--stall-after", "1000"}, 1, 8s},
      {"TCP, hangs up", {"--tcp", "127.0.51.2:9100", "--hang-up-after", "1000"}, 2, 3s},
      {"serial, far end closes", {"--serial", "--hang-up-after", "1000"}, 0, 3s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    messages.texts.clear();
    testsupport::VirtualPrinterProcess printer(c.printer);
    MakeWindow(c.lastOctet == 0 ? "COM7=" + printer.serialPath() : "");
    Connect(c.lastOctet == 0 ? QStringLiteral("COM7") : QStringLiteral("Ethernet"), c.lastOctet);
    ASSERT_TRUE(window->IsConnected());
    const auto took = PrintHex(100000);
    EXPECT_LT(took, c.bound);
    EXPECT_EQ(messages.texts, QStringList{kDropped});
    EXPECT_EQ(printer.Received().size(), 1000u);
    // An Ethernet failure only shows its message; a port that fails drops the connection.
    EXPECT_EQ(window->IsConnected(), c.lastOctet != 0);
    ExpectUsableAfterwards();
  }
}

// Device nodes that are not there when needed: a FIFO nobody reads (a parallel or USB stand-in
// whose printer is off) at connect, and a node that disappears between connect and send.
TEST_F(VarnexFaultTest, DeviceNodesThatAreGoneOrDeadAreReported) {
  const std::string dead = root.File("lp-dead");
  ASSERT_EQ(::mkfifo(dead.c_str(), 0600), 0);
  const std::string vanishing = root.File("lp-vanishing");
  ASSERT_EQ(::mkfifo(vanishing.c_str(), 0600), 0);
  const int reader = ::open(vanishing.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  MakeWindow("LPT1=" + dead + ";LPT2=" + vanishing);

  const auto start = std::chrono::steady_clock::now();
  Connect(QStringLiteral("LPT1"));
  EXPECT_FALSE(window->IsConnected());
  EXPECT_EQ(messages.texts, QStringList{kOccupied});

  Connect(QStringLiteral("LPT2"));
  ASSERT_TRUE(window->IsConnected());
  ::unlink(vanishing.c_str());
  ::close(reader);
  PrintHex(16);
  EXPECT_EQ(messages.texts, (QStringList{kOccupied, kDropped}));
  EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
  EXPECT_FALSE(window->IsConnected());
  ExpectUsableAfterwards();
}

}  // namespace

// A USB printer's driver takes a write at once and ends the transfer only when the printer has
// the bytes; closing the node cancels it. A printer that never ends it (off line, out of paper)
// fails the send within its bound and drops the connection; one that ends it after a while gets
// the bytes although every send closes the node right after its write.
TEST_F(VarnexFaultTest, UsbSendsCountOnlyOnceThePrinterHasTheBytes) {
  const std::string tree = root.File("usb");
  testsupport::ScopedEnv dev("PRINTER_TOOLS_DEV_ROOT", tree + "/dev");
  const std::vector<std::uint8_t> printMode = {0x1B, 0x4E, 0x03, 0x01};
  const auto pressPrintMode = [this] {
    window->tabs()->setCurrentIndex(0);
    return testsupport::TimeOf(
        [this] { FindControl<QPushButton>(window->page(0), 1033)->click(); });
  };
  const auto usbPrinter = [&tree](const char* hold) {
    return std::make_unique<testsupport::VirtualPrinterProcess>(std::vector<std::string>{
        "--usb-tree", tree, "--vid", "0416", "--pid", "5011", "--usb-hold", hold});
  };
  {
    auto printer = usbPrinter("never");
    testsupport::ScopedEnv sysfs("PRINTER_TOOLS_SYSFS_ROOT", tree + "/sys");
    MakeWindow();
    Connect(QStringLiteral("USB"));
    ASSERT_TRUE(window->IsConnected());
    // The send's own bound for four bytes, and a second more.
    testsupport::ExpectWithinBound("send to a printer that never takes it", pressPrintMode(),
                                   platform::WriteBound(printMode.size(), 10000) + 1s);
    EXPECT_EQ(messages.texts, QStringList{kDropped});
    EXPECT_FALSE(window->IsConnected());
    printer->WaitForLog("transfer cancelled");
    EXPECT_NE(printer->Log().find("before the printer took 4 bytes"), std::string::npos)
        << printer->Log();
    EXPECT_TRUE(printer->Received().empty());
  }
  messages.texts.clear();
  auto printer = usbPrinter("300");
  testsupport::ScopedEnv sysfs("PRINTER_TOOLS_SYSFS_ROOT", tree + "/sys");
  MakeWindow();
  Connect(QStringLiteral("USB"));
  ASSERT_TRUE(window->IsConnected());
  EXPECT_GE(pressPrintMode(), 300ms);
  EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join("; ").toStdString();
  EXPECT_EQ(printer->WaitForBytes(printMode.size()), printMode);
  EXPECT_EQ(printer->Log().find("transfer cancelled"), std::string::npos) << printer->Log();
  EXPECT_TRUE(window->IsConnected());
}
