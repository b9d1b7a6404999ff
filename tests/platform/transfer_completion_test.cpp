// A write counts once the device has passed the bytes on to the printer: the FIFO stands in for
// a USB printer node whose transfer ends when the printer's end has read the bytes.
#include "platform/transfer_completion.h"

#include <fcntl.h>
#include <linux/lp.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/device_io.h"
#include "tests/support/scratch_dir.h"

namespace {

using namespace std::chrono_literals;
using platform::NodeKind;
using platform::WriteStatus;
using Clock = std::chrono::steady_clock;
using Bytes = std::vector<std::uint8_t>;

TEST(TransferCompletion, NodeKindsByTypeAndDriver) {
  struct Case {
    const char* name;
    mode_t mode;
    dev_t device;
    NodeKind kind;
  };
  const Case cases[] = {
      {"/dev/usb/lp0", S_IFCHR, makedev(180, 0), NodeKind::UsbPrinter},
      {"/dev/usb/lp15", S_IFCHR, makedev(180, 15), NodeKind::UsbPrinter},
      {"/dev/lp0", S_IFCHR, makedev(6, 0), NodeKind::ParallelPort},
      {"a FIFO", S_IFIFO, 0, NodeKind::Fifo},
      {"a serial port (a tty is told by isatty)", S_IFCHR, makedev(4, 64), NodeKind::Other},
      {"a block device with the USB major", S_IFBLK, makedev(180, 0), NodeKind::Other},
      {"a plain file", S_IFREG, 0, NodeKind::Other},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::NodeKindFrom(c.mode, c.device), c.kind) << c.name;
  }
}

TEST(TransferCompletion, PrinterStatusGivesTheReasonInTheDriversOrder) {
  struct Case {
    int status;
    const char* reason;  // null: none
  };
  const Case cases[] = {
      {LP_PSELECD | LP_PERRORP, nullptr},                 // selected, no error
      {LP_PERRORP, "off line"},                           // not selected
      {LP_PSELECD | LP_PERRORP | LP_POUTPA, "out of paper"},
      {LP_PSELECD, "printer error"},                      // error line active (low)
      {LP_POUTPA | LP_PERRORP, "off line"},               // off line before paper out
      {LP_PSELECD | LP_POUTPA, "out of paper"},           // paper out before error
  };
  for (const Case& c : cases) {
    const auto reason = platform::ReasonFromPrinterStatus(c.status);
    if (c.reason == nullptr) {
      EXPECT_FALSE(reason.has_value()) << c.status;
    } else {
      EXPECT_EQ(reason.value_or("none"), c.reason) << c.status;
    }
  }
}

class FifoNode : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }

  // Writes through the device write every program uses; how it ended and how long it took.
  std::pair<WriteStatus, Clock::duration> Write(const Bytes& bytes,
                                                std::chrono::milliseconds bound) {
    const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    EXPECT_GE(fd, 0);
    const auto start = Clock::now();
    const WriteStatus status = platform::WriteAll(fd, bytes.data(), bytes.size(), bound);
    const auto took = Clock::now() - start;
    ::close(fd);
    return {status, took};
  }

  testsupport::ScratchDir dir;
  const std::string path = dir.File("lp0");
  const Bytes command = {0x1D, 0x56, 0x42, 0x18};
};

// Nobody reads the node: the bytes fit in it at once, but the printer never has them, and the
// write fails at its bound instead of counting them as sent.
TEST_F(FifoNode, BytesThePrinterNeverTakesFailTheWriteAtItsBound) {
  const int printer = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(printer, 0);
  const auto [status, took] = Write(command, 300ms);
  EXPECT_EQ(status, WriteStatus::TimedOut);
  EXPECT_GE(took, 300ms);
  EXPECT_LT(took, 2s);
  ::close(printer);
}

// The printer's end reads after a while: the write waits for it, and the bytes are there.
TEST_F(FifoNode, TheWriteEndsOnceThePrinterHasTheBytes) {
  const int printer = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(printer, 0);
  Bytes taken(16);
  std::thread late([&] {
    std::this_thread::sleep_for(200ms);
    taken.resize(static_cast<std::size_t>(std::max<ssize_t>(0, ::read(printer, taken.data(), 16))));
  });
  const auto [status, took] = Write(command, 5s);
  late.join();
  EXPECT_EQ(status, WriteStatus::Complete);
  EXPECT_GE(took, 150ms);
  EXPECT_EQ(taken, command);
  ::close(printer);
}

// A device whose count of held bytes never falls (a serial adapter that stopped taking data)
// fails the write and the flush-like wait at their bounds; the probe stands in for it.
TEST(TransferCompletion, AWaitOnADeviceThatHoldsItsBytesEndsAtTheBound) {
  int ends[2];
  ASSERT_EQ(::pipe2(ends, O_NONBLOCK), 0);
  {
    const platform::ScopedPendingOutputProbe stuck([](int) { return platform::Pending::Some; });
    const auto start = Clock::now();
    EXPECT_EQ(platform::WaitUntilTaken(ends[1], 200ms), WriteStatus::TimedOut);
    EXPECT_GE(Clock::now() - start, 200ms);
    const std::uint8_t byte = 0x0A;
    EXPECT_EQ(platform::WriteAll(ends[1], &byte, 1, 200ms), WriteStatus::TimedOut);
  }
  {
    const platform::ScopedPendingOutputProbe gone([](int) { return platform::Pending::Failed; });
    EXPECT_EQ(platform::WaitUntilTaken(ends[1], 1s), WriteStatus::Failed);
  }
  // The system's own probe again: the pipe's reader has not read the byte.
  EXPECT_EQ(platform::WaitUntilTaken(ends[1], 0ms), WriteStatus::TimedOut);
  ::close(ends[0]);
  ::close(ends[1]);
}

// On a real USB printer, named by PRINTER_TOOLS_TEST_USB_NODE (e.g. /dev/usb/lp0): a printer
// that is on line ends the transfer of an initialise command; the test is skipped without one.
TEST(TransferCompletion, RealUsbPrinterEndsTheTransferOfAnInitialise) {
  const char* node = std::getenv("PRINTER_TOOLS_TEST_USB_NODE");
  if (node == nullptr) {
    GTEST_SKIP() << "PRINTER_TOOLS_TEST_USB_NODE names no USB printer node";
  }
  platform::FileHandle printer = platform::OpenUsbPrinter(node);
  ASSERT_TRUE(printer.valid());
  ASSERT_EQ(platform::NodeKindOf(printer.get()), NodeKind::UsbPrinter);
  const Bytes initialise = {0x1B, 0x40};
  EXPECT_EQ(platform::WriteAll(printer.get(), initialise.data(), initialise.size(), 5s),
            WriteStatus::Complete)
      << platform::WriteFailureDetails(node, printer.get());
}

}  // namespace
