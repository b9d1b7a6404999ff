// A TCP send counts only once the printer has acknowledged every byte: a printer that reads
// nothing, or reads part and closes, makes the send fail instead of "succeed" with bytes lost.
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <numeric>
#include <thread>
#include <vector>

#include "platform/tcp_client.h"
#include "tests/support/loopback_listener.h"

namespace {

using namespace std::chrono_literals;

// Addresses of this file's tests: 127.0.50.x, one per test.
constexpr std::uint32_t Loopback(std::uint8_t last) {
  return 0x7F003200u | last;
}
constexpr std::uint16_t kPort = 9100;

using Listener = testsupport::LoopbackListener;

// Reads up to `limit` bytes (all when 0), then closes the connection.
std::size_t ReadThenClose(int connection, std::size_t limit) {
  std::vector<char> buffer(4096);
  std::size_t total = 0;
  while (limit == 0 || total < limit) {
    const std::size_t want = limit == 0 ? buffer.size() : std::min(buffer.size(), limit - total);
    const ssize_t got = ::read(connection, buffer.data(), want);
    if (got <= 0) {
      break;
    }
    total += static_cast<std::size_t>(got);
  }
  ::close(connection);
  return total;
}

std::vector<std::uint8_t> Payload(std::size_t size) {
  std::vector<std::uint8_t> bytes(size);
  std::iota(bytes.begin(), bytes.end(), std::uint8_t{0});
  return bytes;
}

TEST(TcpDelivery, PrinterThatReadsEverythingMakesTheSendComplete) {
  Listener listener(Loopback(1));
  const auto bytes = Payload(2 * 1024 * 1024);
  std::size_t received = 0;
  std::thread printer([&] { received = ReadThenClose(listener.Accept(), 0); });
  platform::TcpConnection connection = platform::ConnectTcp(Loopback(1), kPort);
  ASSERT_EQ(connection.error, platform::TcpConnectError::None);
  EXPECT_EQ(platform::SendAll(connection.socket.get(), bytes.data(), bytes.size(), 10s),
            platform::WriteStatus::Complete);
  EXPECT_EQ(platform::PendingSocketError(connection.socket.get()), 0);
  connection.socket.reset();
  printer.join();
  EXPECT_EQ(received, bytes.size());
}

TEST(TcpDelivery, PrinterThatNeverReadsTimesOutWithinTheBound) {
  Listener listener(Loopback(2));
  const auto bytes = Payload(256 * 1024);
  platform::TcpConnection connection = platform::ConnectTcp(Loopback(2), kPort);
  ASSERT_EQ(connection.error, platform::TcpConnectError::None);
  const int held = listener.Accept();  // accepted, never read
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(platform::SendAll(connection.socket.get(), bytes.data(), bytes.size(), 300ms),
            platform::WriteStatus::TimedOut);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
  ::close(held);
}

// Queued, a send ends once the connection holds the bytes; the acknowledgement is then awaited
// on its own, here from a printer that reads nothing.
TEST(TcpDelivery, QueuedSendEndsBeforeTheAcknowledgementIsAwaited) {
  const std::uint32_t address = 0x7F003C05u;  // 127.0.60.5
  Listener listener(address);
  const auto bytes = Payload(256 * 1024);
  platform::TcpConnection connection = platform::ConnectTcp(address, kPort);
  ASSERT_EQ(connection.error, platform::TcpConnectError::None);
  const int held = listener.Accept();  // accepted, never read
  const int roomy = 1024 * 1024;
  ::setsockopt(connection.socket.get(), SOL_SOCKET, SO_SNDBUF, &roomy, sizeof roomy);
  EXPECT_EQ(platform::SendAll(connection.socket.get(), bytes.data(), bytes.size(), 300ms,
                              platform::BoundScope::EachWait, platform::TcpDelivery::Queued),
            platform::WriteStatus::Complete);
  EXPECT_EQ(platform::WaitDelivered(connection.socket.get(), 300ms),
            platform::WriteStatus::TimedOut);
  ::close(held);
}

TEST(TcpDelivery, PrinterThatReadsPartAndClosesFailsTheSend) {
  Listener listener(Loopback(3));
  const auto bytes = Payload(1024 * 1024);
  std::thread printer([&] { ReadThenClose(listener.Accept(), 1000); });
  platform::TcpConnection connection = platform::ConnectTcp(Loopback(3), kPort);
  ASSERT_EQ(connection.error, platform::TcpConnectError::None);
  EXPECT_EQ(platform::SendAll(connection.socket.get(), bytes.data(), bytes.size(), 10s),
            platform::WriteStatus::Failed);
  printer.join();
}

}  // namespace
