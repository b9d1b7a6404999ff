/*
 * Exercises PrinterLink against a virtual printer process, FIFOs, mapped device paths and a fake
 * sysfs and dev tree, and checks which message id the reporter receives for each failure. Each
 * fixture owns a RecordingReporter and a RecordingSleeper, which the link reports and pauses
 * through, plus a scratch directory. Tests call Connect with a BarInputs and then Send with the
 * same inputs, and read connected(), handleState() and usbDevicePath() back. Environment variables
 * redirect port names, sysfs and dev lookups into the scratch directory.
 */
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/port_catalogue.h"
#include "platform/sleeper.h"
#include "tests/support/fifo_reader.h"
#include "tests/support/port_lock_holder.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/virtual_printer_process.h"
#include "tools/virtual-printer/fake_usb_tree.h"
#include "varnex/link/printer_link.h"
#include "varnex/link/serial_port_list.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using varnex::link::BarInputs;
using varnex::link::HandleState;

// Addresses of this file's tests: 127.0.1.x, one per test.
constexpr std::uint32_t Loopback(std::uint8_t last) {
  return 0x7F000100u | last;
}

// Records every message id together with its detail text, in call order, and counts dropped
// connections.
class RecordingReporter : public varnex::link::LinkReporter {
 public:
  void ShowMessage(int stringId, const std::string& text) override {
    messages.push_back(stringId);
    details.push_back(text);
  }
  void ConnectionDropped() override { ++drops; }
  std::vector<int> messages;
  std::vector<std::string> details;
  int drops = 0;
};

class PrinterLinkTest : public ::testing::Test {
 protected:
  // Passes the vector's size as the int32 length that the link's Send takes.
  bool Send(const BarInputs& inputs, const Bytes& bytes) {
    return link.Send(inputs, bytes.data(), static_cast<std::int32_t>(bytes.size()));
  }

  RecordingReporter reporter;
  platform::RecordingSleeper sleeper;
  varnex::link::PrinterLink link{reporter, sleeper};
  // Member order matters: link is built from reporter and sleeper, so both are declared before it.
  testsupport::ScratchDir dir;
};

// A short four-byte block used as the payload of every send test.
const Bytes kPrintMode = {0x1B, 0x4E, 0x03, 0x01};

TEST_F(PrinterLinkTest, EthernetConnectSendDisconnect) {
  testsupport::VirtualPrinterProcess printer({"--tcp", "127.0.1.1:9100"});
  // For Ethernet, the third field carries the IPv4 address as one number, with 127 in its top
  // byte.
  const BarInputs inputs{"Ethernet", "115200", Loopback(1)};

  ASSERT_TRUE(link.Connect(inputs));
  EXPECT_TRUE(link.connected());
  // A connected Ethernet link keeps no open handle between sends, and Disconnect later marks the
  // handle Invalid.
  EXPECT_EQ(link.handleState(), HandleState::None);
  EXPECT_TRUE(Send(inputs, kPrintMode));
  EXPECT_EQ(printer.WaitForBytes(4), kPrintMode);
  // 100 ms after the connect check and after the send, before each socket closes.
  EXPECT_EQ(sleeper.pauses, (std::vector<std::chrono::milliseconds>{
                                std::chrono::milliseconds(100), std::chrono::milliseconds(100)}));
  link.Disconnect();
  EXPECT_FALSE(link.connected());
  EXPECT_EQ(link.handleState(), HandleState::Invalid);
  EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(PrinterLinkTest, EthernetFailuresShowTheirMessagesAndStayDisconnected) {
  // Nothing listens on 127.0.1.2; address 0 is refused before any traffic.
  EXPECT_FALSE(link.Connect({"Ethernet", "115200", 0}));
  // The zero address gives 186 and the unanswered connect gives 187, recorded in that order.
  EXPECT_FALSE(link.Connect({"Ethernet", "115200", Loopback(2)}));
  EXPECT_EQ(reporter.messages, (std::vector<int>{186, 187}));
  EXPECT_FALSE(link.connected());
}

TEST_F(PrinterLinkTest, SocketThatCannotBeCreatedShows185) {
  // Under a small descriptor limit, with every free descriptor taken, socket() fails (EMFILE).
  rlimit saved{};
  // The limits are saved first so that the original soft limit can be restored.
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
  rlimit tight = saved;
  // The soft limit drops to 256, or to the hard limit if that is smaller, so the dup loop ends
  // after a bounded number of descriptors.
  tight.rlim_cur = std::min<rlim_t>(256, saved.rlim_max);
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &tight), 0);
  std::vector<int> taken;
  // Each dup of stdin takes a free descriptor until none is left and dup returns -1.
  for (int fd = ::dup(STDIN_FILENO); fd >= 0; fd = ::dup(STDIN_FILENO)) {
    taken.push_back(fd);
  }
  // The result is kept in a local so that the descriptors and the limit are restored before any
  // EXPECT runs.
  const bool connected = link.Connect({"Ethernet", "115200", Loopback(6)});
  for (int fd : taken) {
    ::close(fd);
  }
  ::setrlimit(RLIMIT_NOFILE, &saved);
  EXPECT_FALSE(connected);
  EXPECT_EQ(reporter.messages, std::vector<int>{185});
}

TEST_F(PrinterLinkTest, EthernetPrinterGoneAfterConnectShows187AndStaysConnected) {
  const BarInputs inputs{"Ethernet", "115200", Loopback(3)};
  {
    // The printer process lives only inside this block, so it is gone by the time of the send.
    testsupport::VirtualPrinterProcess printer({"--tcp", "127.0.1.3:9100"});
    ASSERT_TRUE(link.Connect(inputs));
  }
  EXPECT_FALSE(Send(inputs, kPrintMode));
  EXPECT_EQ(reporter.messages, std::vector<int>{187});
  // A failed Ethernet send reports 187 but leaves the link connected, unlike the USB case further
  // down.
  EXPECT_TRUE(link.connected());
}

TEST_F(PrinterLinkTest, ZeroLengthSendMakesAConnectionAndWritesNothing) {
  testsupport::VirtualPrinterProcess printer({"--tcp", "127.0.1.4:9100"});
  const BarInputs inputs{"Ethernet", "115200", Loopback(4)};
  ASSERT_TRUE(link.Connect(inputs));
  // A null pointer with length 0 succeeds; the printer then receives only the 0x0A from the next
  // send, showing that the empty send wrote nothing.
  EXPECT_TRUE(link.Send(inputs, nullptr, 0));
  EXPECT_TRUE(Send(inputs, {0x0A}));
  EXPECT_EQ(printer.WaitForBytes(1), Bytes{0x0A});
  EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(PrinterLinkTest, SendWhileDisconnectedShows184TwiceAndWritesNothing) {
  testsupport::VirtualPrinterProcess printer({"--tcp", "127.0.1.5:9100"});
  const BarInputs inputs{"Ethernet", "115200", Loopback(5)};
  // Without Connect, every send fails with 184 and leaves the handle state None, and a repeat
  // gives the same result.
  EXPECT_FALSE(Send(inputs, kPrintMode));
  EXPECT_EQ(link.handleState(), HandleState::None);
  EXPECT_FALSE(Send(inputs, kPrintMode));
  EXPECT_EQ(reporter.messages, (std::vector<int>{184, 184}));
  EXPECT_TRUE(printer.Received().empty());
}

TEST_F(PrinterLinkTest, MappedComPortOpensAtTheChosenBaud8N1) {
  testsupport::VirtualPrinterProcess printer({"--serial"});
  // The map entry NAME=path makes COM7 open the virtual printer's serial path.
  testsupport::ScopedEnv map("PRINTER_TOOLS_PORT_MAP", "COM7=" + printer.serialPath());
  const BarInputs inputs{"COM7", "38400", 0};

  ASSERT_TRUE(link.Connect(inputs));
  EXPECT_EQ(link.handleState(), HandleState::None);
  EXPECT_TRUE(Send(inputs, kPrintMode));
  EXPECT_EQ(printer.WaitForBytes(4), kPrintMode);
  // The virtual printer logs the line settings it sees, which shows that the link set 38400 baud,
  // 8 data bits, no parity and 1 stop bit.
  EXPECT_NE(printer.WaitForLog("serial line: 38400 8N1").find("serial line: 38400 8N1"),
            std::string::npos);
}

TEST_F(PrinterLinkTest, SerialOrParallelPortThatCannotOpenShows183) {
  // Map entries are separated by ';' and both names point at a file that does not exist, so each
  // open fails with 183.
  testsupport::ScopedEnv map("PRINTER_TOOLS_PORT_MAP",
                             "COM9=" + dir.File("missing") + ";LPT2=" + dir.File("missing"));
  EXPECT_FALSE(link.Connect({"COM9", "9600", 0}));
  EXPECT_FALSE(link.Connect({"LPT2", "9600", 0}));
  EXPECT_EQ(reporter.messages, (std::vector<int>{183, 183}));
  EXPECT_EQ(link.handleState(), HandleState::None);
}

TEST_F(PrinterLinkTest, SerialPortHeldByAnotherProgramShows183) {
  testsupport::VirtualPrinterProcess printer({"--serial"});
  testsupport::ScopedEnv map("PRINTER_TOOLS_PORT_MAP", "COM7=" + printer.serialPath());
  const BarInputs inputs{"COM7", "9600", 0};
  {
    // While the holder keeps the port locked, Connect fails with a detail naming the device and
    // the busy reason; once the block ends, the same inputs connect and send.
    testsupport::PortLockHolder holder(printer.serialPath());
    EXPECT_FALSE(link.Connect(inputs));
    EXPECT_FALSE(link.connected());
    EXPECT_EQ(reporter.messages, std::vector<int>{183});
    EXPECT_EQ(reporter.details, std::vector<std::string>{"Device: " + printer.serialPath() +
                                                         "\nbusy: another program has the port "
                                                         "open"});
  }
  ASSERT_TRUE(link.Connect(inputs));
  EXPECT_TRUE(Send(inputs, kPrintMode));
  EXPECT_EQ(printer.WaitForBytes(4), kPrintMode);
}

// A port numbered 100 or more keeps its whole number from the list to the device it opens.
TEST_F(PrinterLinkTest, ComPortAboveNinetyNineOpensItsOwnDevice) {
  testsupport::VirtualPrinterProcess printer({"--serial"});
  // The fake sysfs lists two ttys, but only ttyACM35 gets a device node, and that node is linked
  // to the virtual printer.
  const std::filesystem::path sysfs = dir.File("sys");
  const std::filesystem::path dev = dir.File("dev");
  for (const char* tty : {"ttyACM35", "ttyACM3"}) {
    std::filesystem::create_directories(sysfs / "class/tty" / tty / "device");
  }
  std::filesystem::create_directories(dev);
  std::filesystem::create_symlink(printer.serialPath(), dev / "ttyACM35");  // COM100
  testsupport::ScopedEnv sysfsRoot("PRINTER_TOOLS_SYSFS_ROOT", sysfs.string());
  testsupport::ScopedEnv devRoot("PRINTER_TOOLS_DEV_ROOT", dev.string());

  // The list names the two ttys COM68 and COM100 and sorts them by number, so COM100 comes after
  // COM68.
  EXPECT_EQ(varnex::link::SerialPortEntries(platform::SerialPortNames()),
            (std::vector<std::string>{"COM68", "COM100"}));
  const BarInputs inputs{"COM100", "9600", 0};
  ASSERT_TRUE(link.Connect(inputs));
  // The bytes reaching the printer show that COM100 opened the node linked to ttyACM35.
  EXPECT_TRUE(Send(inputs, kPrintMode));
  EXPECT_EQ(printer.WaitForBytes(4), kPrintMode);
}

TEST_F(PrinterLinkTest, ParallelPortThroughAFifo) {
  // The virtual printer reads from a FIFO at this path, and LPT1 is mapped onto it.
  const std::string node = dir.File("lp0");
  testsupport::VirtualPrinterProcess printer({"--fifo", node});
  testsupport::ScopedEnv map("PRINTER_TOOLS_PORT_MAP", "LPT1=" + node);
  const BarInputs inputs{"LPT1", "115200", 0};
  ASSERT_TRUE(link.Connect(inputs));
  EXPECT_TRUE(Send(inputs, kPrintMode));
  EXPECT_EQ(printer.WaitForBytes(4), kPrintMode);
}

// True when one of this process's descriptors refers to the file.
bool ProcessHoldsOpen(const std::string& path) {
  // The error_code overloads keep a missing /proc or an unreadable entry from throwing; an entry
  // whose link cannot be read yields an empty path, which matches no real file.
  std::error_code error;
  for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd", error)) {
    std::error_code linkError;
    if (std::filesystem::read_symlink(fd.path(), linkError) == path) {
      return true;
    }
  }
  return false;
}

// A fake sysfs/dev tree in the test's directory, with the link pointed at it.
class UsbLinkTest : public PrinterLinkTest {
 protected:
  // Builds one fake USB device under the scratch directory from its sysfs name, its vendor and
  // product ids, and its lp node number, or none when it has no printer interface.
  void Add(const std::string& sysName, unsigned vendor, unsigned product, std::optional<int> lp) {
    const auto result =
        virtual_printer::AddFakeUsbDevice(dir.path(), {sysName, vendor, product, lp});
    ASSERT_TRUE(result.error.empty()) << result.error;
  }
  // Gives the path of the node that the link should open for lp number n, inside the fake dev
  // tree.
  std::string Node(int lp) const { return dir.File("dev/usb/lp" + std::to_string(lp)); }

  // These members are built after the base class's dir, so dir.File already has a directory to
  // name.
  testsupport::ScopedEnv sysfs{"PRINTER_TOOLS_SYSFS_ROOT", dir.File("sys")};
  testsupport::ScopedEnv dev{"PRINTER_TOOLS_DEV_ROOT", dir.File("dev")};
  const BarInputs usb{"USB", "115200", 0};
};

TEST_F(UsbLinkTest, FirstAcceptedDeviceAndItsInterfaceAreUsed) {
  Add("1-1", 0x1d6b, 0x0002, std::nullopt);  // a hub, not a printer
  Add("1-2", 0x0fe6, 0x811e, 1);             // lower-case ids in sysfs
  Add("1-3", 0x0416, 0x5011, 0);
  // The hub is passed over and 1-2 is the first accepted device, so its lp1 node is used rather
  // than 1-3's lp0.
  ASSERT_TRUE(link.Connect(usb));
  EXPECT_EQ(link.usbDevicePath(), Node(1));
  EXPECT_EQ(link.handleState(), HandleState::None);
  // The USB printer driver allows one open at a time: the connect check must not keep it.
  EXPECT_FALSE(ProcessHoldsOpen(Node(1)));
}

TEST_F(UsbLinkTest, RefusedPairsOrMissingInterfaceGive184) {
  Add("1-1", 0x0416, 0x8760, 0);  // that product is accepted only with vendor 0493
  EXPECT_FALSE(link.Connect(usb));
  // An accepted device without a printer interface decides, although a second one has one.
  Add("1-2", 0x0493, 0x8760, std::nullopt);
  Add("1-3", 0x0416, 0x5011, 2);
  EXPECT_FALSE(link.Connect(usb));
  EXPECT_EQ(reporter.messages, (std::vector<int>{184, 184}));
  EXPECT_FALSE(link.connected());
}

TEST_F(UsbLinkTest, SendWritesToTheNodeAndARemovedNodeDropsTheConnection) {
  Add("1-1", 0x0416, 0x5011, 0);
  {
    // The reader opens the FIFO node so that the link's write has a consumer, and it closes at the
    // end of the block.
    const testsupport::FifoReader printer(Node(0));
    ASSERT_TRUE(link.Connect(usb));
    EXPECT_TRUE(Send(usb, kPrintMode));
    EXPECT_EQ(link.handleState(), HandleState::None);
    EXPECT_EQ(printer.WaitForBytes(kPrintMode.size()), kPrintMode);
  }

  // With the node gone, the send fails and drops the connection once through the reporter; the
  // next send then fails as a disconnected link, and both failures show 184.
  std::filesystem::remove(Node(0));
  EXPECT_FALSE(Send(usb, kPrintMode));
  EXPECT_FALSE(link.connected());
  EXPECT_EQ(reporter.drops, 1);
  EXPECT_FALSE(Send(usb, kPrintMode));
  EXPECT_EQ(reporter.messages, (std::vector<int>{184, 184}));
}

TEST_F(UsbLinkTest, DeviceThatFailedToOpenAtConnectShows183ThenOpensAgain) {
  Add("1-1", 0x0416, 0x5011, 0);
  // Removing the node before Connect makes the connect-time open fail without making Connect
  // itself fail.
  std::filesystem::remove(Node(0));
  ASSERT_TRUE(link.Connect(usb));  // connected; the failed open shows at the first send
  EXPECT_EQ(link.handleState(), HandleState::Invalid);
  EXPECT_FALSE(Send(usb, kPrintMode));
  EXPECT_EQ(reporter.messages, std::vector<int>{183});
  // The failed send reports 183 and resets the handle state to None while keeping the link
  // connected.
  EXPECT_EQ(link.handleState(), HandleState::None);
  EXPECT_TRUE(link.connected());

  // A new FIFO at the same path, with a reader on it, lets the next send open the node again and
  // succeed.
  ASSERT_EQ(::mkfifo(Node(0).c_str(), 0600), 0);
  const testsupport::FifoReader printer(Node(0));
  EXPECT_TRUE(Send(usb, kPrintMode));
  EXPECT_EQ(printer.WaitForBytes(kPrintMode.size()), kPrintMode);
}

}  // namespace
