#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "platform/device_io.h"
#include "platform/tcp_client.h"
#include "tests/support/scratch_dir.h"

namespace {

using Clock = std::chrono::steady_clock;
using Bytes = std::vector<std::uint8_t>;

// The two watched write loops: to a device and to a socket.
struct Writer {
  const char* name;
  std::function<platform::WriteStatus(int, const Bytes&, const platform::WriteProgress&)> write;
};

const Writer kWriters[] = {
    {"device",
     [](int fd, const Bytes& data, const platform::WriteProgress& watch) {
       return platform::WriteAll(fd, data.data(), data.size(), std::chrono::seconds(20), watch);
     }},
    {"socket",
     [](int fd, const Bytes& data, const platform::WriteProgress& watch) {
       return platform::SendAll(fd, data.data(), data.size(), std::chrono::seconds(20), watch);
     }},
};

// A connected socket pair; the far end reads or not, as the test wants.
struct SocketPair {
  SocketPair() { ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, ends); }
  ~SocketPair() {
    ::close(ends[0]);
    ::close(ends[1]);
  }
  int ends[2] = {-1, -1};
};

TEST(WatchedWrite, HearsEveryCountUpToTheWholeBuffer) {
  for (const Writer& writer : kWriters) {
    SocketPair pair;
    const Bytes data(1 << 20, 0x5A);
    std::size_t drained = 0;
    std::thread drain([&] {
      std::uint8_t buffer[65536];
      const auto deadline = Clock::now() + std::chrono::seconds(10);
      while (drained < data.size() && Clock::now() < deadline) {
        const ssize_t n = ::read(pair.ends[1], buffer, sizeof buffer);
        if (n > 0) {
          drained += static_cast<std::size_t>(n);
        } else {
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
      }
    });
    std::vector<std::size_t> heard;
    const auto status = writer.write(pair.ends[0], data, [&heard](std::size_t written) {
      heard.push_back(written);
      return true;
    });
    drain.join();
    EXPECT_EQ(status, platform::WriteStatus::Complete) << writer.name;
    ASSERT_FALSE(heard.empty()) << writer.name;
    EXPECT_TRUE(std::is_sorted(heard.begin(), heard.end())) << writer.name;
    EXPECT_EQ(heard.back(), data.size()) << writer.name;
    EXPECT_EQ(drained, data.size()) << writer.name;
  }
}

// A watcher that says stop ends the write soon, even while the far end takes nothing and the
// bound is far away.
TEST(WatchedWrite, StopsWhenTheWatcherSaysSoWhileTheFarEndTakesNothing) {
  for (const Writer& writer : kWriters) {
    SocketPair pair;
    const Bytes data(16 << 20, 0x5A);
    // Writes fill the buffers; then the watcher is asked again while the write waits, and says
    // stop the third time it hears no progress.
    std::size_t last = 0;
    int waits = 0;
    const auto start = Clock::now();
    const auto status = writer.write(pair.ends[0], data, [&](std::size_t written) {
      waits = written == last ? waits + 1 : 0;
      last = written;
      return waits < 3;
    });
    EXPECT_EQ(status, platform::WriteStatus::Cancelled) << writer.name;
    EXPECT_GT(last, 0u) << writer.name;
    EXPECT_LT(last, data.size()) << writer.name;
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(2)) << writer.name;
  }
}

}  // namespace
