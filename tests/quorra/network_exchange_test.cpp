/*
 * Runs QueryNetworkParameters and SendOnNewConnection against a virtual printer started as a child
 * process on a loopback address. The sleeper either really waits or only records the pauses. A
 * query connects, pauses kBeforeQuery, sends 10 04 13, pauses kAnswerWait and reads the answer, 18
 * bytes for IP, mask, gateway and MAC. A connect failure comes before any pause, while a silent
 * printer still counts as success with zero bytes. MessageFor picks an error's text from an
 * ExchangeMessages set.
 */
#include "quorra/network_exchange.h"

#include <gtest/gtest.h>

#include <array>

#include "tests/support/virtual_printer_process.h"

namespace quorra {
namespace {

// Addresses of this file's tests: 127.0.70.x, port 9100.
constexpr std::uint32_t Address(std::uint8_t last) {
  return 0x7F004600u | last;
}

using Four = std::array<std::uint8_t, 4>;

// ThreadSleeper really waits, which gives the printer time to answer; the log line confirms the
// printer saw the query.
TEST(QueryNetworkParametersTest, ReadsTheFullAnswer) {
  testsupport::VirtualPrinterProcess printer(
      {"--tcp", "127.0.70.1:9100", "--net",
       "127.0.70.1,255.255.255.0,127.0.70.254,02:03:04:0a:fd:09"});
  platform::ThreadSleeper sleeper;
  const QueryResult result = QueryNetworkParameters(Address(1), sleeper);
  ASSERT_EQ(result.error, ExchangeError::None);
  EXPECT_EQ(result.received, 18u);
  EXPECT_EQ(result.parameters.ip, (Four{127, 0, 70, 1}));
  EXPECT_EQ(result.parameters.subnetMask, (Four{255, 255, 255, 0}));
  EXPECT_EQ(result.parameters.gateway, (Four{127, 0, 70, 254}));
  EXPECT_EQ(result.parameters.mac, (std::array<std::uint8_t, 6>{2, 3, 4, 0x0A, 0xFD, 9}));
  EXPECT_NE(printer.WaitForLog("network query answered").find("network query answered"),
            std::string::npos);
}

// A missing answer is not an error: received is 0 and every parameter stays zero, while the
// printer still got the three query bytes.
TEST(QueryNetworkParametersTest, APrinterThatDoesNotAnswerGivesZerosAfterTheTwoPauses) {
  testsupport::VirtualPrinterProcess printer({"--tcp", "127.0.70.2:9100"});
  platform::RecordingSleeper sleeper;
  const QueryResult result = QueryNetworkParameters(Address(2), sleeper);
  ASSERT_EQ(result.error, ExchangeError::None);
  EXPECT_EQ(result.received, 0u);
  EXPECT_EQ(result.parameters.ip, (Four{0, 0, 0, 0}));
  EXPECT_EQ(result.parameters.mac, (std::array<std::uint8_t, 6>{}));
  EXPECT_EQ(sleeper.pauses, (std::vector<std::chrono::milliseconds>{kBeforeQuery, kAnswerWait}));
  EXPECT_EQ(printer.WaitForBytes(3), (std::vector<std::uint8_t>{0x10, 0x04, 0x13}));
}

TEST(QueryNetworkParametersTest, NobodyListeningIsAConnectFailure) {
  platform::RecordingSleeper sleeper;
  EXPECT_EQ(QueryNetworkParameters(Address(3), sleeper).error, ExchangeError::ConnectFailed);
  EXPECT_TRUE(sleeper.pauses.empty());
}

TEST(SendOnNewConnectionTest, SendsAfterThePauseAndCloses) {
  testsupport::VirtualPrinterProcess printer({"--tcp", "127.0.70.4:9100"});
  platform::RecordingSleeper sleeper;
  const std::vector<std::uint8_t> bytes{0x1F, 0x1B, 0x1D, 0x02, 0xC0, 0xA8, 0x01, 0x01};
  EXPECT_EQ(SendOnNewConnection(Address(4), bytes, kBeforeNetworkSetting, sleeper),
            ExchangeError::None);
  EXPECT_EQ(sleeper.pauses, std::vector<std::chrono::milliseconds>{kBeforeNetworkSetting});
  EXPECT_EQ(printer.WaitForBytes(bytes.size()), bytes);
  EXPECT_NE(printer.WaitForLog("closed after 8 bytes").find("gateway: 192.168.1.1"),
            std::string::npos);
  EXPECT_EQ(SendOnNewConnection(Address(5), bytes, kBeforeDeferredSend, sleeper),
            ExchangeError::ConnectFailed);
}

// The set is built in field order blank, incomplete, socket, connect, send; the distinct texts
// show which field each error selects.
TEST(ExchangeMessageTest, EachErrorHasItsMessage) {
  const ExchangeMessages messages{
      {"a", "blank"}, {"a", "incomplete"}, {"b", "socket"}, {"c", "connect"}, {"d", "send"}};
  EXPECT_EQ(MessageFor(ExchangeError::SocketFailed, messages).text, "socket");
  EXPECT_EQ(MessageFor(ExchangeError::ConnectFailed, messages).text, "connect");
  EXPECT_EQ(MessageFor(ExchangeError::SendFailed, messages).text, "send");
}

}  // namespace
}  // namespace quorra
