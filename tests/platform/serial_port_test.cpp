#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <thread>

#include "platform/device_io.h"
#include "platform/transfer_completion.h"
#include "tests/support/port_lock_holder.h"
#include "tests/support/scratch_dir.h"

namespace {

// A pty pair: the master stands in for the printer end of a serial cable.
struct Pty {
  Pty() {
    master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ::grantpt(master);
    ::unlockpt(master);
    slavePath = ::ptsname(master);
  }
  ~Pty() {
    if (master >= 0) {
      ::close(master);
    }
  }
  int master;
  std::string slavePath;
};

TEST(SerialPort, OpensRaw8N1WithCtsAtTheChosenBaud) {
  for (const int baud : {1200, 9600, 38400, 115200}) {
    Pty pty;
    platform::FileHandle port = platform::OpenSerialPort(pty.slavePath, baud);
    ASSERT_TRUE(port.valid()) << baud;
    platform::SerialLineSettings settings;
    ASSERT_TRUE(platform::ReadSerialLineSettings(port.get(), settings));
    EXPECT_EQ(settings.baud, baud);
    EXPECT_EQ(settings.dataBits, 8);
    EXPECT_FALSE(settings.parity);
    EXPECT_EQ(settings.stopBits, 1);
    EXPECT_TRUE(settings.ctsFlow);
  }
}

// The line without flow control: neither CTS nor XON/XOFF, whatever the tty held before.
TEST(SerialPort, NoFlowLineClearsHardwareAndSoftwareFlowControl) {
  Pty pty;
  const int other = ::open(pty.slavePath.c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(other, 0);
  termios before{};
  ASSERT_EQ(::tcgetattr(other, &before), 0);
  before.c_iflag |= IXON | IXOFF;
  before.c_cflag |= CRTSCTS;
  ASSERT_EQ(::tcsetattr(other, TCSANOW, &before), 0);
  {
    platform::FileHandle port =
        platform::OpenSerialPort(pty.slavePath, 115200, platform::kNoFlowLine);
    ASSERT_TRUE(port.valid());
    platform::SerialLineSettings settings;
    ASSERT_TRUE(platform::ReadSerialLineSettings(port.get(), settings));
    EXPECT_EQ(settings.baud, 115200);
    EXPECT_EQ(settings.dataBits, 8);
    EXPECT_FALSE(settings.parity);
    EXPECT_EQ(settings.stopBits, 1);
    EXPECT_FALSE(settings.ctsFlow);
    EXPECT_FALSE(settings.softwareFlow);
    // Held exclusively like any serial port.
    EXPECT_FALSE(platform::OpenSerialPort(pty.slavePath, 9600, platform::kNoFlowLine).valid());
  }
  ::close(other);
}

// A port another program holds is refused, so the two programs' bytes never interleave on the
// printer; once it lets go, the port opens.
TEST(SerialPort, PortLockedByAnotherProcessIsBusy) {
  Pty pty;
  {
    testsupport::PortLockHolder holder(pty.slavePath);
    errno = 0;
    EXPECT_FALSE(platform::OpenSerialPort(pty.slavePath, 9600).valid());
    EXPECT_EQ(errno, EBUSY);
  }
  EXPECT_TRUE(platform::OpenSerialPort(pty.slavePath, 9600).valid());
}

TEST(SerialPort, OpenPortIsExclusiveUntilClosed) {
  Pty pty;
  // Another holder of the tty (as the far end keeps a pty slave open) must not keep the
  // exclusive mode after the port closes.
  const int other = ::open(pty.slavePath.c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(other, 0);
  int exclusive = -1;
  {
    platform::FileHandle port = platform::OpenSerialPort(pty.slavePath, 9600);
    ASSERT_TRUE(port.valid());
    EXPECT_FALSE(platform::OpenSerialPort(pty.slavePath, 9600).valid());
    ASSERT_EQ(::ioctl(other, TIOCGEXCL, &exclusive), 0);
    EXPECT_EQ(exclusive, 1);
  }
  ASSERT_EQ(::ioctl(other, TIOCGEXCL, &exclusive), 0);
  EXPECT_EQ(exclusive, 0);
  ::close(other);
}

TEST(SerialPort, MissingDeviceGivesInvalidHandle) {
  EXPECT_FALSE(platform::OpenSerialPort("/nonexistent/ttyS99", 9600).valid());
  EXPECT_FALSE(platform::OpenSerialPort("", 9600).valid());
  EXPECT_FALSE(platform::OpenParallelPort("/nonexistent/lp0").valid());
  EXPECT_FALSE(platform::OpenUsbPrinter("/nonexistent/usb/lp0").valid());
}

// A FIFO standing in for a device node: the writer opened as a USB printer is, and a reader.
struct FifoNode {
  FifoNode() {
    EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
    reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
    writer = platform::OpenUsbPrinter(path);
  }
  ~FifoNode() { ::close(reader); }

  testsupport::ScratchDir dir;
  const std::string path = dir.File("node");
  int reader = -1;
  platform::FileHandle writer;
};

TEST(WriteAll, WritesEveryByteAcrossPartialWrites) {
  FifoNode node;
  const int reader = node.reader;
  platform::FileHandle& writer = node.writer;
  ASSERT_TRUE(writer.valid());
  // More than a pipe holds, so the writer must wait for the reader and continue.
  std::vector<std::uint8_t> data(200000);
  for (std::size_t i = 0; i < data.size(); ++i) {
    data[i] = static_cast<std::uint8_t>(i * 7);
  }
  std::vector<std::uint8_t> received;
  std::thread drain([&] {
    std::uint8_t buffer[4096];
    while (received.size() < data.size()) {
      const ssize_t n = ::read(reader, buffer, sizeof buffer);
      if (n > 0) {
        received.insert(received.end(), buffer, buffer + n);
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    }
  });
  EXPECT_EQ(platform::WriteAll(writer.get(), data.data(), data.size(), std::chrono::seconds(20)),
            platform::WriteStatus::Complete);
  drain.join();
  EXPECT_EQ(received, data);
}

TEST(WriteAll, DeviceThatStopsTakingDataTimesOut) {
  testsupport::ScratchDir dir;
  const std::string fifo = dir.File("node");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  platform::FileHandle writer = platform::OpenUsbPrinter(fifo);  // nobody ever reads
  ASSERT_TRUE(writer.valid());
  const std::vector<std::uint8_t> data(1 << 20, 0x55);
  EXPECT_EQ(
      platform::WriteAll(writer.get(), data.data(), data.size(), std::chrono::milliseconds(50)),
      platform::WriteStatus::TimedOut);
}

// Bounded per wait, a write to a device that keeps taking data slowly goes on past the bound
// as long as no single wait reaches it.
TEST(WriteAll, EachWaitBoundRestartsWheneverTheDeviceTakesData) {
  FifoNode node;
  const int reader = node.reader;
  platform::FileHandle& writer = node.writer;
  ASSERT_TRUE(writer.valid());
  const std::vector<std::uint8_t> data(8 * 65536, 0x5A);
  std::size_t drained = 0;
  std::thread slowReader([&] {
    std::vector<std::uint8_t> buffer(65536);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (drained < data.size() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      const ssize_t n = ::read(reader, buffer.data(), buffer.size());
      drained += n > 0 ? static_cast<std::size_t>(n) : 0;
    }
  });
  const auto start = std::chrono::steady_clock::now();
  const auto status =
      platform::WriteAll(writer.get(), data.data(), data.size(), std::chrono::milliseconds(500),
                         platform::BoundScope::EachWait);
  const auto took = std::chrono::steady_clock::now() - start;
  slowReader.join();
  EXPECT_EQ(status, platform::WriteStatus::Complete);
  EXPECT_GT(took, std::chrono::milliseconds(500));
  EXPECT_EQ(drained, data.size());
}

TEST(ReadAvailable, WaitsForDataAndReportsAHungUpLine) {
  Pty pty;
  platform::FileHandle port = platform::OpenSerialPort(pty.slavePath, 9600, platform::kNoFlowLine);
  ASSERT_TRUE(port.valid());
  std::uint8_t buffer[4] = {};
  EXPECT_EQ(
      platform::ReadAvailable(port.get(), buffer, sizeof buffer, std::chrono::milliseconds(20)), 0);
  const std::uint8_t reply[2] = {0x12, 0x34};
  ASSERT_EQ(::write(pty.master, reply, sizeof reply), 2);
  EXPECT_EQ(
      platform::ReadAvailable(port.get(), buffer, sizeof buffer, std::chrono::milliseconds(1000)),
      2);
  EXPECT_EQ(buffer[0], 0x12);
  EXPECT_EQ(buffer[1], 0x34);
  ::close(pty.master);
  pty.master = -1;
  EXPECT_EQ(
      platform::ReadAvailable(port.get(), buffer, sizeof buffer, std::chrono::milliseconds(20)),
      -1);
}

TEST(WriteAll, ClosedPipeFails) {
  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  ::close(pipeEnds[0]);
  std::signal(SIGPIPE, SIG_IGN);
  const std::uint8_t byte = 0x1B;
  EXPECT_EQ(platform::WriteAll(pipeEnds[1], &byte, 1, std::chrono::seconds(1)),
            platform::WriteStatus::Failed);
  ::close(pipeEnds[1]);
}

TEST(SerialPort, DiscardingInputDropsOnlyWhatCameInAndLeavesOutputToTheFarEnd) {
  Pty pty;
  platform::FileHandle port = platform::OpenSerialPort(pty.slavePath, 9600);
  ASSERT_TRUE(port.valid());
  // Bytes from the printer nobody read yet, and bytes for the printer it has not read yet.
  ASSERT_EQ(::write(pty.master, "old", 3), 3);
  ASSERT_EQ(::write(port.get(), "new", 3), 3);
  pollfd arrived{port.get(), POLLIN, 0};
  ASSERT_EQ(::poll(&arrived, 1, 1000), 1);
  platform::DiscardPendingInput(port.get());
  char buffer[8] = {};
  EXPECT_LE(::read(port.get(), buffer, sizeof buffer), 0);
  EXPECT_EQ(::read(pty.master, buffer, sizeof buffer), 3);
  EXPECT_EQ(std::string(buffer, 3), "new");
  // A pty holds no output of its own: it counts as sent at once.
  EXPECT_EQ(platform::WaitUntilTaken(port.get(), std::chrono::milliseconds(0)),
            platform::WriteStatus::Complete);
}

}  // namespace
