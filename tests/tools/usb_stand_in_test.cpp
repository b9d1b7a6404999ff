// The USB stand-in on a pty: a printer that stops reading stalls the writer, as a real USB
// printer does, instead of a FIFO taking the bytes in.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "platform/device_io.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/virtual_printer_process.h"

namespace {

using namespace std::chrono_literals;

// Byte i is i * 13 modulo 256. Since 13 is odd, all 256 values appear before the pattern repeats,
// so a dropped or reordered byte shows in the comparison.
std::vector<std::uint8_t> Bytes(std::size_t count) {
  std::vector<std::uint8_t> bytes(count);
  for (std::size_t i = 0; i < count; ++i) {
    bytes[i] = static_cast<std::uint8_t>(i * 13);
  }
  return bytes;
}

TEST(UsbStandIn, PtyNodeTakesEveryByteFromAReadingPrinter) {
  testsupport::ScratchDir dir;
  testsupport::VirtualPrinterProcess printer(
      {"--usb-tree", dir.path(), "--vid", "0416", "--pid", "5011", "--usb-pty"});
  platform::FileHandle node = platform::OpenUsbPrinter(dir.File("dev/usb/lp0"));
  ASSERT_TRUE(node.valid());
  const auto bytes = Bytes(100000);
  // A printer that keeps reading takes all 100000 bytes within the 10 second limit.
  EXPECT_EQ(platform::WriteAll(node.get(), bytes.data(), bytes.size(), 10s),
            platform::WriteStatus::Complete);
  EXPECT_EQ(printer.WaitForBytes(bytes.size()), bytes);
}

TEST(UsbStandIn, PtyNodeStallsTheWriterOfAPrinterThatStopsReading) {
  testsupport::ScratchDir dir;
  testsupport::VirtualPrinterProcess printer({"--usb-tree", dir.path(), "--vid", "0416", "--pid",
                                              "5011", "--usb-pty", "--stall-after", "100"});
  platform::FileHandle node = platform::OpenUsbPrinter(dir.File("dev/usb/lp0"));
  ASSERT_TRUE(node.valid());
  const auto bytes = Bytes(64 * 1024);
  // With --stall-after 100 the printer stops reading after 100 bytes, so the rest of the 64 KiB is
  // not taken and WriteAll reports a timeout after 500 ms.
  EXPECT_EQ(platform::WriteAll(node.get(), bytes.data(), bytes.size(), 500ms),
            platform::WriteStatus::TimedOut);
  // The printer recorded exactly the 100 bytes it read before stalling.
  EXPECT_EQ(printer.WaitForBytes(100).size(), 100u);
}

}  // namespace
