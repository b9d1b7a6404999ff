#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "olvast/messengers/com_messenger.h"
#include "olvast/messengers/ethernet_messenger.h"
#include "olvast/messengers/lpt_messenger.h"
#include "olvast/messengers/messenger_factory.h"
#include "olvast/messengers/usb_messenger.h"
#include "platform/transfer_completion.h"
#include "tests/support/loopback_listener.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/unprivileged_opens.h"
#include "tests/support/unusable_ports.h"
#include "tests/support/virtual_printer_process.h"
#include "tools/virtual-printer/fake_usb_tree.h"

namespace {

using namespace olvast::messengers;
using Bytes = std::vector<std::uint8_t>;
using Clock = std::chrono::steady_clock;

// Addresses of this file's tests: 127.0.60.x.
constexpr std::uint32_t Loopback60(int last) {
  return 0x7F003C00u | static_cast<std::uint32_t>(last);
}

int Write(Messenger& messenger, const Bytes& bytes) {
  return messenger.write(bytes.data(), static_cast<int>(bytes.size()));
}

// A pty whose far end nobody reads or writes, for a serial port that gets no reply; closed at
// the end.
struct SilentPty {
  SilentPty() {
    master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master >= 0 && ::grantpt(master) == 0 && ::unlockpt(master) == 0) {
      slavePath = ::ptsname(master);
    }
  }
  ~SilentPty() { ::close(master); }
  int master = -1;
  std::string slavePath;
};

// Each test leaves no shared USB messenger behind.
class Messengers : public ::testing::Test {
 protected:
  void TearDown() override { destroySharedUsbMessenger(); }
  testsupport::ScratchDir dir;
};

// COM1 on the virtual printer's pty at 115200: the request goes out, the one-byte status comes
// back within the first attempt, and the line carries no flow control.
TEST_F(Messengers, SerialWriteAndStatusReply) {
  testsupport::VirtualPrinterProcess printer({"--serial", "--status", "1A"});
  testsupport::ScopedEnv map("PRINTER_TOOLS_PORT_MAP", "COM1=" + printer.serialPath());
  MessengerPtr messenger = createMessenger(static_cast<int>(PortIndex::Com1), 4, 0);
  ASSERT_NE(dynamic_cast<ComMessenger*>(messenger.get()), nullptr);
  ASSERT_TRUE(messenger->isOpen());
  EXPECT_EQ(Write(*messenger, {0x10, 0x04, 0x01}), kDone);
  std::uint8_t reply = 0;
  const auto start = Clock::now();
  EXPECT_EQ(messenger->read(&reply, 1), kDone);
  EXPECT_LT(Clock::now() - start, kReadAttemptWait * kReadAttempts);
  EXPECT_EQ(reply, 0x1A);
  const std::string log = printer.WaitForLog("status query answered");
  EXPECT_NE(log.find("serial line: 115200 8N1\n"), std::string::npos) << log;
}

// No reply at all: all sixteen attempts pass, then the read fails.
TEST_F(Messengers, SerialReadWithoutReplyFailsAfterEveryAttempt) {
  const SilentPty pty;
  ASSERT_FALSE(pty.slavePath.empty());
  testsupport::ScopedEnv map("PRINTER_TOOLS_PORT_MAP", "COM2=" + pty.slavePath);
  ComMessenger messenger(1, 9600);
  ASSERT_TRUE(messenger.isOpen());
  std::uint8_t reply = 0;
  const auto start = Clock::now();
  EXPECT_EQ(messenger.read(&reply, 1), kFailed);
  EXPECT_GE(Clock::now() - start, kReadAttemptWait * (kReadAttempts - 1));
}

// A serial adapter that stops taking data (no CTS, a stalled USB link) keeps bytes in the tty
// that never leave; the probe stands in for its output queue. The flush before a status read
// and after a send ends at the write's 2.5 s with 258 instead of holding the window.
TEST_F(Messengers, SerialFlushOnALineThatSendsNothingTimesOutWith258) {
  const SilentPty pty;
  ASSERT_FALSE(pty.slavePath.empty());
  testsupport::ScopedEnv map("PRINTER_TOOLS_PORT_MAP", "COM1=" + pty.slavePath);
  ComMessenger messenger(0, 9600);
  ASSERT_TRUE(messenger.isOpen());
  EXPECT_EQ(messenger.flush(), kDone);
  const platform::ScopedPendingOutputProbe stalled([](int) { return platform::Pending::Some; });
  for (const auto& [name, call] :
       {std::pair<const char*, std::function<int()>>{"flush", [&] { return messenger.flush(); }},
        {"status read", [&] {
           std::uint8_t reply = 0;
           return messenger.read(&reply, 1);
         }}}) {
    const auto start = Clock::now();
    EXPECT_EQ(call(), kWriteTimedOut) << name;
    EXPECT_GE(Clock::now() - start, kWriteWait) << name;
    EXPECT_LT(Clock::now() - start, kWriteWait + std::chrono::seconds(1)) << name;
  }
}

TEST_F(Messengers, AbsentPortsGiveMessengersWhoseOperationsFail) {
  testsupport::ScopedEnv map("PRINTER_TOOLS_PORT_MAP",
                             "COM1=/nonexistent/tty;LPT2=/nonexistent/lp");
  ComMessenger com(0, 9600);
  LptMessenger lpt(1);
  ComMessenger unknownCom(2, 9600);
  LptMessenger unknownLpt(3);
  std::uint8_t byte = 0;
  for (Messenger* messenger :
       std::initializer_list<Messenger*>{&com, &lpt, &unknownCom, &unknownLpt}) {
    EXPECT_FALSE(messenger->isOpen());
    EXPECT_EQ(Write(*messenger, {0x1B, 0x40}), kFailed);
    EXPECT_EQ(messenger->read(&byte, 1), kFailed);
    EXPECT_EQ(messenger->close(), kDone);
  }
}

// A node the user may not open and a port another program holds name the device, the reason and
// the fix for the caller's message; an absent port and one that opened leave nothing to add.
TEST_F(Messengers, OpenFailuresTheUserCanFixNameTheDeviceAndTheFix) {
  const testsupport::UnusablePorts unusable(dir.path());
  const auto usb = virtual_printer::AddFakeUsbDevice(dir.path(), {"1-1", 0x0416, 0x5011, 0});
  ASSERT_TRUE(usb.error.empty()) << usb.error;
  ASSERT_EQ(::chmod(usb.nodePath.c_str(), 0), 0);
  testsupport::VirtualPrinterProcess soundPrinter({"--serial"});
  testsupport::ScopedEnv map("PRINTER_TOOLS_PORT_MAP", "COM1=" + unusable.heldSerial() +
                                                           ";COM2=" + soundPrinter.serialPath() +
                                                           ";LPT1=" + unusable.lockedNode() +
                                                           ";LPT2=/nonexistent/lp1");
  testsupport::ScopedEnv sysfs("PRINTER_TOOLS_SYSFS_ROOT", dir.File("sys"));
  testsupport::ScopedEnv dev("PRINTER_TOOLS_DEV_ROOT", dir.File("dev"));
  const std::string permission =
      "permission denied: add your user to the lp/dialout group or install the udev rule";
  const std::string busy = "busy: another program has the port open";

  struct Case {
    const char* name;
    std::function<Messenger&()> open;
    bool asOrdinaryUser;
    bool opens;
    std::string details;
  };
  std::unique_ptr<Messenger> made;
  const auto keep = [&made](Messenger* messenger) -> Messenger& {
    made.reset(messenger);
    return *messenger;
  };
  const Case cases[] = {
      {"COM1 held by another program",
       [&]() -> Messenger& { return keep(new ComMessenger(0, 9600)); }, false, false,
       "Device: " + unusable.heldSerial() + "\n" + busy},
      {"LPT1 without permission", [&]() -> Messenger& { return keep(new LptMessenger(0)); }, true,
       false, "Device: " + unusable.lockedNode() + "\n" + permission},
      {"USB node without permission", []() -> Messenger& { return sharedUsbMessenger(); }, true,
       false, "Device: " + usb.nodePath + "\n" + permission},
      {"LPT2 absent", [&]() -> Messenger& { return keep(new LptMessenger(1)); }, false, false, ""},
      {"COM2 opened", [&]() -> Messenger& { return keep(new ComMessenger(1, 9600)); }, false, true,
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<testsupport::UnprivilegedOpens> user;
    if (c.asOrdinaryUser) {
      user = std::make_unique<testsupport::UnprivilegedOpens>();
      ASSERT_TRUE(user->active()) << "cannot open files as an ordinary user";
    }
    Messenger& messenger = c.open();
    user.reset();
    EXPECT_EQ(messenger.isOpen(), c.opens);
    EXPECT_EQ(messenger.failureDetails(), c.details);
  }
}

TEST_F(Messengers, ParallelPortWritesToItsNode) {
  const std::string node = dir.File("lp0");
  testsupport::VirtualPrinterProcess printer({"--fifo", node});
  testsupport::ScopedEnv map("PRINTER_TOOLS_PORT_MAP", "LPT3=" + node);
  MessengerPtr messenger = createMessenger(static_cast<int>(PortIndex::Lpt3), 0, 0);
  ASSERT_NE(dynamic_cast<LptMessenger*>(messenger.get()), nullptr);
  const Bytes cut = {0x1D, 0x56, 0x42, 0x18};
  EXPECT_EQ(Write(*messenger, cut), kDone);
  EXPECT_EQ(printer.WaitForBytes(cut.size()), cut);
  // A write of nothing succeeds; a negative length is refused.
  EXPECT_EQ(messenger->write(cut.data(), 0), kDone);
  EXPECT_EQ(messenger->write(cut.data(), -1), kFailed);
}

// A USB printer that takes no data (a node nobody reads, its buffer full): one wait of 2.5 s,
// then 258.
TEST_F(Messengers, DeviceThatTakesNothingTimesOutWith258) {
  const auto tree = virtual_printer::AddFakeUsbDevice(dir.path(), {"1-1", 0x0416, 0x5011, 0});
  ASSERT_TRUE(tree.error.empty()) << tree.error;
  testsupport::ScopedEnv sysfs("PRINTER_TOOLS_SYSFS_ROOT", dir.File("sys"));
  testsupport::ScopedEnv dev("PRINTER_TOOLS_DEV_ROOT", dir.File("dev"));
  UsbMessenger& usb = sharedUsbMessenger();
  ASSERT_TRUE(usb.isOpen());
  const Bytes block(256 * 1024, 0x55);  // more than the node's buffer holds
  const auto start = Clock::now();
  EXPECT_EQ(Write(usb, block), kWriteTimedOut);
  EXPECT_GE(Clock::now() - start, kWriteWait);
}

// A block larger than the connection holds at once goes out whole, across many partial sends,
// and the flush sees it all acknowledged.
TEST_F(Messengers, EthernetSendsTheWholeBlockAndClosesOnce) {
  testsupport::LoopbackListener listener(Loopback60(1));
  Bytes received;
  std::thread printer([&] {
    const int connection = listener.Accept();
    std::uint8_t buffer[4096];
    for (ssize_t n; (n = ::read(connection, buffer, sizeof buffer)) > 0;) {
      received.insert(received.end(), buffer, buffer + n);
    }
    ::close(connection);
  });
  EthernetMessenger messenger(Loopback60(1));
  ASSERT_TRUE(messenger.connected());
  EXPECT_EQ(messenger.port(), 9100);
  Bytes block(1024 * 1024);
  for (std::size_t i = 0; i < block.size(); ++i) {
    block[i] = static_cast<std::uint8_t>(i * 31);
  }
  EXPECT_EQ(Write(messenger, block), kDone);
  EXPECT_EQ(messenger.flush(), kDone);
  EXPECT_EQ(messenger.close(), kDone);
  EXPECT_FALSE(messenger.connected());
  EXPECT_EQ(Write(messenger, {0x1B}), kFailed);
  EXPECT_EQ(messenger.close(), kDone);
  printer.join();
  EXPECT_EQ(received, block);
}

// The connection takes a block the printer has not read; the flush shows that it never got it
// when the printer goes away without reading.
TEST_F(Messengers, EthernetFlushReportsBytesThePrinterNeverTook) {
  testsupport::LoopbackListener listener(Loopback60(2));
  EthernetMessenger messenger(Loopback60(2));
  ASSERT_TRUE(messenger.connected());
  const int printer = listener.Accept();
  ASSERT_GE(printer, 0);
  EXPECT_EQ(Write(messenger, Bytes(2000, 0x1B)), kDone);
  ::close(printer);  // unread data: the printer resets the connection
  EXPECT_EQ(messenger.flush(), kFailed);
}

TEST_F(Messengers, RefusedOrBlankAddressNeverConnects) {
  for (const std::uint32_t address : {Loopback60(9), 0u}) {
    EthernetMessenger messenger(address);
    EXPECT_FALSE(messenger.connected()) << std::hex << address;
    EXPECT_EQ(messenger.open(), kFailed);
    EXPECT_EQ(Write(messenger, {0x1B, 0x40}), kFailed);
    EXPECT_EQ(messenger.flush(), kFailed);
    EXPECT_EQ(messenger.close(), kDone);
  }
}

// No printer at first: the shared messenger exists and its writes fail until a printer
// arrives; it then stays with that printer until it is removed.
TEST_F(Messengers, SharedUsbMessengerFollowsArrivalAndRemoval) {
  const std::string tree = dir.File("usb");
  ASSERT_TRUE(std::filesystem::create_directories(tree + "/dev"));
  testsupport::ScopedEnv sysfs("PRINTER_TOOLS_SYSFS_ROOT", tree + "/sys");
  testsupport::ScopedEnv dev("PRINTER_TOOLS_DEV_ROOT", tree + "/dev");

  usbPrinterArrived();  // before the first use: nothing to open
  EXPECT_FALSE(hasSharedUsbMessenger());
  MessengerPtr first = createMessenger(static_cast<int>(PortIndex::Usb001), 0, 0);
  UsbMessenger& usb = sharedUsbMessenger();
  EXPECT_EQ(first.get(), &usb);
  EXPECT_TRUE(usb.listed());
  EXPECT_FALSE(usb.isOpen());
  EXPECT_EQ(Write(usb, {0x1B, 0x40}), kFailed);
  releaseMessenger(std::move(first));
  EXPECT_TRUE(hasSharedUsbMessenger());

  testsupport::VirtualPrinterProcess printer(
      {"--usb-tree", tree, "--vid", "1FC9", "--pid", "2016"});
  usbPrinterArrived();
  ASSERT_TRUE(usb.isOpen());
  EXPECT_EQ(usb.devicePath(), tree + "/dev/usb/lp0");
  EXPECT_EQ(usb.open(), kDone);  // already open: keeps the printer
  const Bytes initialise = {0x1B, 0x40};
  MessengerPtr second = createMessenger(static_cast<int>(PortIndex::Usb001), 0, 0);
  EXPECT_EQ(Write(*second, initialise), kDone);
  releaseMessenger(std::move(second));
  EXPECT_EQ(printer.WaitForBytes(2), initialise);

  usbPrinterRemoved();
  EXPECT_FALSE(usb.isOpen());
  EXPECT_FALSE(usb.listed());
  EXPECT_EQ(Write(usb, initialise), kFailed);
}

// Whether this process holds a descriptor of the file.
bool HoldsOpen(const std::string& path) {
  std::error_code error;
  const auto wanted = std::filesystem::canonical(path, error);
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
    std::error_code linkError;
    if (std::filesystem::read_symlink(entry.path(), linkError) == wanted) {
      return true;
    }
  }
  return false;
}

// Every printer-class device counts, whatever its ids; of several, the last one in
// enumeration order is opened and the others are left alone.
TEST_F(Messengers, SeveralUsbPrintersOpenOnlyTheLast) {
  for (const virtual_printer::FakeUsbDevice& device :
       {virtual_printer::FakeUsbDevice{"1-1", 0x1234, 0x0001, 0},
        virtual_printer::FakeUsbDevice{"1-2", 0xABCD, 0x0002, 1}}) {
    const auto added = virtual_printer::AddFakeUsbDevice(dir.path(), device);
    ASSERT_TRUE(added.error.empty()) << added.error;
  }
  testsupport::ScopedEnv sysfs("PRINTER_TOOLS_SYSFS_ROOT", dir.File("sys"));
  testsupport::ScopedEnv dev("PRINTER_TOOLS_DEV_ROOT", dir.File("dev"));
  const UsbMessenger& usb = sharedUsbMessenger();
  ASSERT_TRUE(usb.isOpen());
  EXPECT_EQ(usb.devicePath(), dir.File("dev") + "/usb/lp1");
  EXPECT_TRUE(HoldsOpen(dir.File("dev") + "/usb/lp1"));
  EXPECT_FALSE(HoldsOpen(dir.File("dev") + "/usb/lp0"));
}

TEST_F(Messengers, FactoryMakesOneMessengerKindPerPort) {
  // No real device of this machine is touched.
  testsupport::ScopedEnv map("PRINTER_TOOLS_PORT_MAP",
                             "LPT1=/nonexistent/lp0;LPT2=/nonexistent/lp1;LPT3=/nonexistent/lp2;"
                             "COM1=/nonexistent/ttyS0;COM2=/nonexistent/ttyS1");
  testsupport::ScopedEnv sysfs("PRINTER_TOOLS_SYSFS_ROOT", dir.File("sys"));
  const auto kindOf = [](const MessengerPtr& messenger) -> std::string {
    if (!messenger) {
      return "none";
    }
    if (dynamic_cast<UsbMessenger*>(messenger.get()) != nullptr) {
      return "usb";
    }
    if (dynamic_cast<LptMessenger*>(messenger.get()) != nullptr) {
      return "lpt";
    }
    if (dynamic_cast<ComMessenger*>(messenger.get()) != nullptr) {
      return "com";
    }
    return dynamic_cast<EthernetMessenger*>(messenger.get()) != nullptr ? "ethernet" : "?";
  };
  const std::string expected[] = {"usb", "lpt", "lpt", "lpt", "com", "com", "ethernet"};
  for (int port = 0; port < kPortCount; ++port) {
    EXPECT_EQ(kindOf(createMessenger(port, 0, Loopback60(9))), expected[port]) << port;
  }
  EXPECT_EQ(kindOf(createMessenger(kPortCount, 0, 0)), "none");
  EXPECT_EQ(kindOf(createMessenger(-1, 0, 0)), "none");
  EXPECT_EQ(kindOf(createMessenger(static_cast<int>(PortIndex::Com1), 8, 0)), "none");
  EXPECT_EQ(kindOf(createMessenger(static_cast<int>(PortIndex::Lpt1), 8, 0)), "lpt");
}

}  // namespace
