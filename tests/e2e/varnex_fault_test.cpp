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

#include "platform/qt/file_dialog_service.h"
#include "platform/qt/ipv4_address_edit.h"
#include "platform/qt/message_service.h"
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

  // The window afterwards: disconnected, it connects to a sound printer over Ethernet and the
  // next button's bytes arrive.
  void ExpectUsableAfterwards() {
    EXPECT_FALSE(window->IsConnected());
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
  ExpectUsableAfterwards();
}

}  // namespace
