/*
 * Runs PortConnection against real devices: a virtual printer process on a pty for serial, and a
 * fake sysfs/dev tree under a scratch directory for USB. Environment variables set for each scope
 * redirect the code under test. PRINTER_TOOLS_PORT_MAP maps COM names to paths, and the two root
 * variables point USB discovery at the fake tree. Open reports Opened, Occupied or NoUsbDevice. A
 * USB open can report Opened yet leave an invalid handle, which Write then refuses until
 * ForgetInvalid clears it.
 */
#include "quorra/port_connection.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "platform/device_io.h"
#include "tests/support/fifo_reader.h"
#include "tests/support/port_lock_holder.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/virtual_printer_process.h"
#include "tools/virtual-printer/fake_usb_tree.h"

namespace quorra {
namespace {

using platform::WriteStatus;
using Bytes = std::vector<std::uint8_t>;

// Four bytes that the virtual printer logs as "buzzer: ON". Any short command serves to check that
// data arrives unchanged.
const Bytes kBuzzerOn{0x1F, 0x1B, 0x11, 0x01};

TEST(PortConnectionSerialTest, OpensAMappedComPortAtTheChosenBaudAndWrites) {
  testsupport::VirtualPrinterProcess printer({"--serial"});
  // COM7 exists only through this mapping, which lasts until the test ends.
  testsupport::ScopedEnv map("PRINTER_TOOLS_PORT_MAP", "COM7=" + printer.serialPath());
  PortConnection port;
  ASSERT_EQ(port.Open("COM7", "38400"), PortConnection::OpenResult::Opened);
  EXPECT_TRUE(port.IsOpen());
  // An 8N1 frame carries 10 bits per byte, so 38400 baud gives 38400 / 10 = 3840 bytes per second.
  EXPECT_EQ(port.bytesPerSecond(), 3840);
  EXPECT_EQ(port.Write(kBuzzerOn), WriteStatus::Complete);
  EXPECT_EQ(printer.WaitForBytes(kBuzzerOn.size()), kBuzzerOn);
  // The printer's own log confirms the line settings the open applied, including CTS flow control.
  EXPECT_NE(printer.WaitForLog("buzzer: ON").find("serial line: 38400 8N1 CTS"), std::string::npos);
}

TEST(PortConnectionSerialTest, APortAnotherProgramHoldsOrThatDoesNotExistIsOccupied) {
  testsupport::VirtualPrinterProcess printer({"--serial"});
  testsupport::ScopedEnv map("PRINTER_TOOLS_PORT_MAP",
                             "COM7=" + printer.serialPath() + ";COM8=/nonexistent/tty");
  {
    // While the holder keeps its lock, the open must report Occupied, not leave an invalid handle
    // behind.
    testsupport::PortLockHolder holder(printer.serialPath());
    PortConnection port;
    EXPECT_EQ(port.Open("COM7", "115200"), PortConnection::OpenResult::Occupied);
    EXPECT_FALSE(port.IsInvalid());
  }
  PortConnection port;
  // A mapped path that does not exist and an unmapped LPT2 both report Occupied, not a separate
  // error.
  EXPECT_EQ(port.Open("COM8", "115200"), PortConnection::OpenResult::Occupied);
  EXPECT_EQ(port.Open("LPT2", "115200"), PortConnection::OpenResult::Occupied);
  // After only failed opens there is no handle, so the write fails at once.
  EXPECT_EQ(port.Write(kBuzzerOn), WriteStatus::Failed);
}

TEST(PortConnectionSerialTest, ClosingLetsTheNextOpenTakeThePortAgain) {
  testsupport::VirtualPrinterProcess printer({"--serial"});
  testsupport::ScopedEnv map("PRINTER_TOOLS_PORT_MAP", "COM3=" + printer.serialPath());
  PortConnection first;
  ASSERT_EQ(first.Open("COM3", "9600"), PortConnection::OpenResult::Opened);
  PortConnection second;
  // A second connection is refused while the first one holds the same port.
  EXPECT_EQ(second.Open("COM3", "9600"), PortConnection::OpenResult::Occupied);
  // Close must release the port, or the retry below would still see it occupied.
  first.Close();
  EXPECT_FALSE(first.IsOpen());
  EXPECT_EQ(second.Open("COM3", "9600"), PortConnection::OpenResult::Opened);
}

class PortConnectionUsbTest : public testing::Test {
 protected:
  void SetUp() override {
    // Builds a fake printer-class USB device under the scratch root. It is registered in the fake
    // sysfs tree, with its node under dev.
    made_ = virtual_printer::AddFakeUsbDevice(root_.path(), {"1-1", 0x0416, 0x5011, 0});
    // An empty error text means the fake tree was built completely.
    ASSERT_EQ(made_.error, "");
  }

  testsupport::ScratchDir root_;
  virtual_printer::FakeUsbResult made_;
  // Members are initialised in declaration order, so root_ already exists when its path is read
  // here.
  testsupport::ScopedEnv sysfs_{"PRINTER_TOOLS_SYSFS_ROOT", root_.path() + "/sys"};
  testsupport::ScopedEnv dev_{"PRINTER_TOOLS_DEV_ROOT", root_.path() + "/dev"};
};

TEST_F(PortConnectionUsbTest, OpensTheFirstPrinterClassNode) {
  // The node is a FIFO: the write counts once the printer's end has read it.
  const testsupport::FifoReader printer(made_.nodePath);
  // The reader is created first, so the printer's end of the FIFO is open before the port writes.
  PortConnection port;
  ASSERT_EQ(port.Open("USB", ""), PortConnection::OpenResult::Opened);
  EXPECT_TRUE(port.IsOpen());
  EXPECT_EQ(port.Write(kBuzzerOn), WriteStatus::Complete);
  EXPECT_EQ(printer.WaitForBytes(kBuzzerOn.size()), kBuzzerOn);
}

TEST_F(PortConnectionUsbTest, ANodeThatCannotBeOpenedLeavesAnInvalidHandle) {
  // The device is still listed in sysfs but its node is gone. Discovery succeeds while the node's
  // open fails.
  std::filesystem::remove(made_.nodePath);
  PortConnection port;
  // Open still reports Opened here; the failure shows only through IsInvalid.
  EXPECT_EQ(port.Open("USB", ""), PortConnection::OpenResult::Opened);
  EXPECT_FALSE(port.IsOpen());
  EXPECT_TRUE(port.IsInvalid());
  EXPECT_EQ(port.Write(kBuzzerOn), WriteStatus::Failed);
  // Clearing the invalid mark leaves the connection neither open nor invalid.
  port.ForgetInvalid();
  EXPECT_FALSE(port.IsInvalid());
}

TEST_F(PortConnectionUsbTest, APrinterThatTakesNoMoreDataTimesTheWriteOut) {
  // Fill the node's buffer from a second handle, as a printer that stopped reading would.
  const int filler = ::open(made_.nodePath.c_str(), O_RDWR | O_NONBLOCK);
  // The node must open for the buffer to be filled.
  ASSERT_GE(filler, 0);
  const Bytes block(4096, 0x00);
  // Writes until the nonblocking write returns -1 because the FIFO buffer is full. After that,
  // nothing more fits.
  while (::write(filler, block.data(), block.size()) > 0) {
  }
  // The constructor takes the write timeout, here 50 ms.
  PortConnection port(std::chrono::milliseconds(50));
  ASSERT_EQ(port.Open("USB", ""), PortConnection::OpenResult::Opened);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(port.Write(kBuzzerOn), WriteStatus::TimedOut);
  // The 2-second bound shows the write gave up on its timeout rather than blocking on the full
  // buffer.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  ::close(filler);
}

TEST(PortConnectionUsbAbsentTest, NoPrinterClassNodeMeansNoUsbDevice) {
  testsupport::ScratchDir empty;
  // The sysfs root is empty, so no printer-class node exists at all.
  testsupport::ScopedEnv sysfs("PRINTER_TOOLS_SYSFS_ROOT", empty.path());
  PortConnection port;
  EXPECT_EQ(port.Open("USB", ""), PortConnection::OpenResult::NoUsbDevice);
  EXPECT_FALSE(port.IsOpen());
  // With no device found there is no handle to mark invalid, unlike the removed-node case.
  EXPECT_FALSE(port.IsInvalid());
}

}  // namespace
}  // namespace quorra
