// The Quorra window against printers that fail in the ways users meet: each failure ends within
// its bound with the window's own message (and, where the user can fix it, the device and the
// fix as details), and the window works afterwards: it connects to a sound printer and the next
// send arrives.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <csignal>
#include <filesystem>
#include <memory>

#include "platform/device_io.h"
#include "platform/qt/ipv4_address_edit.h"
#include "platform/tcp_client.h"
#include "quorra/hex_text.h"
#include "tests/quorra/window/window_test_support.h"
#include "tests/support/scenario_time.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/unprivileged_opens.h"
#include "tests/support/unusable_ports.h"
#include "tests/support/virtual_printer_process.h"

namespace {

using namespace std::chrono_literals;
using quorratest::FindControl;
using Bytes = std::vector<std::uint8_t>;
using testsupport::VirtualPrinterProcess;

constexpr char kOccupied[] = "This port is occupied or damaged";
constexpr char kWriteFailed[] = "Writing to the port failed, the printer did not get the data!";
constexpr char kPermission[] =
    "permission denied: add your user to the lp/dialout group or install the udev rule";
constexpr char kBusy[] = "busy: another program has the port open";

// The program's own bounds for its largest send, and a second more: over the network the
// connect and the send's bound (100 kB/s assumed), on a port the write's bound.
const auto kNetworkBound =
    platform::kTcpConnectTimeout + platform::WriteBound(quorra::kMaxHexBytes, 100000) + 1s;
const auto kPortBound = platform::WriteBound(quorra::kMaxHexBytes, 10000) + 1s;

// Addresses of this file's tests: 127.0.0.100 to 127.0.0.102 for the failing printers; the
// sound printer each case ends with is on 127.0.0.103.
class QuorraFaultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // As the program's main does: a printer that goes away must not end the process.
    std::signal(SIGPIPE, SIG_IGN);
  }

  void Choose(const QString& port, int lastOctet = 0) {
    auto* ports = f.List(1001);
    const int index = ports->findText(port);
    if (index >= 0) {
      ports->setCurrentIndex(index);
    } else {
      ports->setCurrentText(port);
    }
    if (lastOctet != 0) {
      f.window->controls().printerIp->setAddress(127, 0, 0, lastOctet);
    }
  }

  // The largest send there is: 255 bytes of hexadecimal data, sent once the handler returns.
  void SendLargestHex() {
    QString text = QStringLiteral("41");
    for (std::size_t i = 1; i < quorra::kMaxHexBytes; ++i) {
      text += QStringLiteral(" 41");
    }
    FindControl<QLineEdit>(f.window.get(), 1014)->setText(text);
    f.Press(1015);
    QCoreApplication::processEvents();  // the queued network send
  }

  // The window afterwards: it connects to a sound printer over Ethernet and the next send
  // arrives after the network query; nothing more is shown.
  void ExpectUsableAfterwards() {
    if (f.window->IsConnected()) {
      f.Press(1003);
    }
    VirtualPrinterProcess sound({"--tcp", "127.0.0.103:9100"});
    const auto shown = f.messages.texts.size();
    Choose(QStringLiteral("Ethernet"), 103);
    f.Press(1003);
    ASSERT_TRUE(f.window->IsConnected());
    FindControl<QLineEdit>(f.window.get(), 1014)->setText(QStringLiteral("1B 40"));
    f.Press(1015);
    QCoreApplication::processEvents();
    EXPECT_EQ(sound.WaitForBytes(5), (Bytes{0x10, 0x04, 0x13, 0x1B, 0x40}));
    EXPECT_EQ(f.messages.texts.size(), shown) << f.messages.texts.join("; ").toStdString();
    f.Press(1003);
  }

  testsupport::ScratchDir root;
  const std::string tree = root.File("usb");
  testsupport::ScopedEnv sysfs{"PRINTER_TOOLS_SYSFS_ROOT", tree + "/sys"};
  testsupport::ScopedEnv dev{"PRINTER_TOOLS_DEV_ROOT", tree + "/dev"};
  quorratest::WindowFixture f;
};

// Ports that cannot be connected to: the connect shows the window's message (with the device
// and the fix as details when the user can do something about it) and leaves it disconnected.
TEST_F(QuorraFaultTest, ConnectingToAPortThatCannotBeUsedSaysSoWithTheFix) {
  const testsupport::UnusablePorts unusable(root.path());
  testsupport::ScopedEnv map("PRINTER_TOOLS_PORT_MAP", "COM7=" + unusable.heldSerial() +
                                                           ";LPT1=" + unusable.unreadNode() +
                                                           ";LPT2=" + unusable.lockedNode());
  struct Case {
    const char* name;
    const char* port;
    int lastOctet;
    bool asOrdinaryUser;
    const char* caption;
    const char* text;
    std::string details;
    std::chrono::milliseconds bound;
  };
  const Case cases[] = {
      {"connect over TCP, connection refused", "Ethernet", 100, false, "Quorra",
       "Failed to connect to the printer!", "", platform::kTcpConnectTimeout + 1s},
      {"connect to a FIFO without a reader", "LPT1", 0, false, "Quorra", kOccupied, "", kPortBound},
      {"connect to a node without permission", "LPT2", 0, true, "Quorra", kOccupied,
       "Device: " + unusable.lockedNode() + "\n" + kPermission, kPortBound},
      {"connect to a port another program holds", "COM7", 0, false, " warning", kOccupied,
       "Device: " + unusable.heldSerial() + "\n" + kBusy, kPortBound},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    f.messages.texts.clear();
    f.messages.captions.clear();
    f.messages.details.clear();
    Choose(QString::fromLatin1(c.port), c.lastOctet);
    std::unique_ptr<testsupport::UnprivilegedOpens> user;
    if (c.asOrdinaryUser) {
      user = std::make_unique<testsupport::UnprivilegedOpens>();
      ASSERT_TRUE(user->active()) << "cannot open files as an ordinary user";
    }
    const auto took = testsupport::TimeOf([this] { f.Press(1003); });
    user.reset();
    testsupport::ExpectWithinBound(c.name, took, c.bound);
    EXPECT_FALSE(f.window->IsConnected());
    EXPECT_EQ(f.messages.texts, QStringList{QString::fromUtf8(c.text)});
    EXPECT_EQ(f.messages.captions, QStringList{QString::fromUtf8(c.caption)});
    EXPECT_EQ(f.messages.details, QStringList{QString::fromStdString(c.details)});
    ExpectUsableAfterwards();
  }
}

// Printers that fail between the connect and the largest send: the printer process ends (a
// pty's far end closes, a USB printer is unplugged with its node), or a network printer hangs up
// or stops reading. Each send ends within its bound and says what happened.
TEST_F(QuorraFaultTest, PrinterThatFailsAfterTheConnectIsReportedAtTheSend) {
  struct Case {
    const char* name;
    std::vector<std::string> printer;
    const char* port;
    int lastOctet;
    const char* waitForLog;  // the printer's failure, by its log line; none: the process ends
    QStringList texts;
    bool connectedAfterwards;
    std::chrono::milliseconds bound;
    bool failsDuringSend = false;  // the printer fails in the middle of the send itself
    std::size_t received = 3;      // what the printer took: the query, and part of the send
  };
  const Case cases[] = {
      {"send over TCP, printer hung up since the connect",
       {"--tcp", "127.0.0.101:9100", "--hang-up-after", "3"},
       "Ethernet",
       101,
       "hung up after 3 bytes",
       {QString::fromUtf8("数据发送不成功,请等一会再操作!")},
       true,
       kNetworkBound},
      // The 255 bytes fit in the receive buffer of the printer's connection, which acknowledges
      // them: as far as TCP can tell they are delivered, and a printer that reads again gets
      // them. What this shows is that the send does not hang.
      {"send over TCP, printer stopped reading",
       {"--tcp", "127.0.0.102:9100", "--stall-after", "3"},
       "Ethernet",
       102,
       "stalled after 3 bytes",
       {},
       true,
       kNetworkBound},
      // The printer takes 100 of the 255 bytes and hangs up; its reset comes after it has
      // acknowledged them all, and the send looks for it before closing.
      {"send over TCP, printer read part of it and hung up",
       {"--tcp", "127.0.0.104:9100", "--hang-up-after", "103"},
       "Ethernet",
       104,
       nullptr,
       {QString::fromUtf8("数据发送不成功,请等一会再操作!")},
       true,
       kNetworkBound,
       true,
       103},
      {"send over a pty whose far end closed",
       {"--serial"},
       "COM7",
       0,
       nullptr,
       {kWriteFailed, kOccupied},
       false,
       kPortBound},
      {"send to a USB printer unplugged since the connect",
       {"--usb-tree", tree, "--vid", "0416", "--pid", "5011"},
       "USB",
       0,
       nullptr,
       {"Could not find USB device"},
       false,
       kPortBound},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    f.messages.texts.clear();
    auto printer = std::make_unique<VirtualPrinterProcess>(c.printer);
    testsupport::ScopedEnv map("PRINTER_TOOLS_PORT_MAP", "COM7=" + printer->serialPath());
    Choose(QString::fromLatin1(c.port), c.lastOctet);
    f.Press(1003);
    ASSERT_TRUE(f.window->IsConnected()) << f.messages.texts.join("; ").toStdString();
    if (c.waitForLog != nullptr) {
      ASSERT_NE(printer->WaitForLog(c.waitForLog).find(c.waitForLog), std::string::npos);
    } else if (!c.failsDuringSend) {
      printer.reset();
    }
    const auto took = testsupport::TimeOf([this] { SendLargestHex(); });
    testsupport::ExpectWithinBound(c.name, took, c.bound);
    EXPECT_EQ(f.messages.texts, c.texts);
    EXPECT_EQ(f.window->IsConnected(), c.connectedAfterwards);
    if (printer) {
      const Bytes received = printer->Received();
      ASSERT_EQ(received.size(), c.received);
      EXPECT_EQ(Bytes(received.begin(), received.begin() + 3), (Bytes{0x10, 0x04, 0x13}));
    }
    ExpectUsableAfterwards();
  }
}

}  // namespace

// A USB printer's driver takes a write at once and ends the transfer only when the printer has
// the bytes. A printer that never ends it (off line, out of paper) fails the send within the
// port's bound with the window's write failure; one that ends it after 300 ms gets the bytes
// and nothing is shown.
TEST_F(QuorraFaultTest, UsbSendsSucceedOnlyOnceThePrinterHasTheBytes) {
  struct Case {
    const char* hold;
    QStringList texts;
  };
  for (const Case& c : {Case{"never", {kWriteFailed}}, Case{"300", {}}}) {
    SCOPED_TRACE(std::string("transfers end after ") + c.hold);
    f.messages.texts.clear();
    VirtualPrinterProcess printer(
        {"--usb-tree", tree, "--vid", "0416", "--pid", "5011", "--usb-hold", c.hold});
    Choose(QStringLiteral("USB"));
    f.Press(1003);
    ASSERT_TRUE(f.window->IsConnected()) << f.messages.texts.join("; ").toStdString();
    FindControl<QLineEdit>(f.window.get(), 1014)->setText(QStringLiteral("1B 40"));
    const auto took = testsupport::TimeOf([this] { f.Press(1015); });
    testsupport::ExpectWithinBound(std::string("USB send, transfers end after ") + c.hold, took,
                                   kPortBound);
    EXPECT_EQ(f.messages.texts, c.texts);
    if (c.texts.isEmpty()) {
      EXPECT_GE(took, 300ms);
      EXPECT_EQ(printer.WaitForBytes(2), (Bytes{0x1B, 0x40}));
    }
    f.Press(1003);
    EXPECT_FALSE(f.window->IsConnected());
  }
}
