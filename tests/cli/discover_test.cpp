// printer-setting discover against the virtual printer's UDP answers. The test process enters a
// network namespace of its own before main, and the tool and the printer it starts are in it
// too: the tool binds port 6001 on all addresses as the discovery page does, and nothing it
// sends leaves the namespace. Addresses of this file: 127.0.0.111 to 127.0.0.114.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/file_handle.h"
#include "platform/udp_socket.h"
#include "protocol/discovery/discovery_frame.h"
#include "tests/cli/cli_process.h"
#include "tests/support/private_network.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/virtual_printer_process.h"

namespace {

using clitest::RunCli;
using testsupport::ScopedEnv;
using testsupport::VirtualPrinterProcess;

// Entered while the process still has one thread; empty when the namespace is there.
const std::string kNoPrivateNetwork = testsupport::EnterPrivateNetwork();

const std::string kHeader = "Printer ID  IP address   Mac address        subnet mask    gateway\n";

class Discover : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!kNoPrivateNetwork.empty()) {
      GTEST_SKIP() << "no private network namespace: " << kNoPrivateNetwork;
    }
  }
};

// Three printers answer each search; the search goes out at once and a second later, so each
// answers twice, and each is listed once, in the order they answered.
TEST_F(Discover, ListsEveryPrinterThatAnswersOnce) {
  VirtualPrinterProcess printers({"--udp", "127.0.0.111", "--udp-printers", "3"});
  const ScopedEnv broadcast("PRINTER_TOOLS_BROADCAST", "127.0.0.111");
  const auto table = RunCli({"discover", "--wait", "1.5"});
  EXPECT_EQ(table.status, 0) << table.err;
  EXPECT_EQ(table.out,
            kHeader +
                "20250001    127.0.0.111  02:50:00:6F:00:00  255.255.255.0  127.0.0.1\n"
                "20250002    127.0.0.112  02:50:00:6F:00:01  255.255.255.0  127.0.0.1\n"
                "20250003    127.0.0.113  02:50:00:6F:00:02  255.255.255.0  127.0.0.1\n");
  EXPECT_EQ(table.err, "");
  // Exactly two searches reached the printers: at once and one second later.
  protocol::discovery::Bytes twice = protocol::discovery::SearchRequest();
  twice.insert(twice.end(), twice.begin(), twice.end());
  EXPECT_EQ(printers.Received(), twice);

  const auto json = RunCli({"discover", "--wait", "0.5", "--json"});
  EXPECT_EQ(json.status, 0) << json.err;
  // The MAC in the form every command writes.
  EXPECT_EQ(nlohmann::json::parse(json.out), nlohmann::json::parse(R"({"command": "discover",
      "printers": [
        {"id": 20250001, "ip": "127.0.0.111", "mac": "02:50:00:6F:00:00",
         "mask": "255.255.255.0", "gateway": "127.0.0.1"},
        {"id": 20250002, "ip": "127.0.0.112", "mac": "02:50:00:6F:00:01",
         "mask": "255.255.255.0", "gateway": "127.0.0.1"},
        {"id": 20250003, "ip": "127.0.0.113", "mac": "02:50:00:6F:00:02",
         "mask": "255.255.255.0", "gateway": "127.0.0.1"}]})"));
}

TEST_F(Discover, NoAnswerIsAnEmptyListAfterTheWait) {
  const ScopedEnv broadcast("PRINTER_TOOLS_BROADCAST", "127.0.0.114");
  const auto table = RunCli({"discover", "--wait", "0.3"});
  EXPECT_EQ(table.status, 0) << table.err;
  // The columns are as wide as their titles when no row is wider.
  EXPECT_EQ(table.out, "Printer ID  IP address  Mac address  subnet mask  gateway\n");
  const auto json = RunCli({"discover", "--wait", "0.3", "--json"});
  EXPECT_EQ(nlohmann::json::parse(json.out),
            nlohmann::json::parse(R"({"command": "discover", "printers": []})"));
}

// Port 6001 held by another user of the suite (which would lose its replies to the tool), or by a
// program that does not share it, and a broadcast address that is not one: the search cannot be
// made, which the tool says with the page's messages and status 1.
TEST_F(Discover, SaysWhyTheSearchCannotBeMade) {
  // A second user of the suite (the discovery page) holds the port with address reuse on.
  {
    const platform::UdpSocket page =
        platform::OpenBroadcastUdp(protocol::discovery::kDiscoveryPort);
    ASSERT_EQ(page.error, platform::UdpOpenError::None);
    const auto shared = RunCli({"discover", "--wait", "0.2"});
    EXPECT_EQ(shared.status, 1);
    EXPECT_NE(shared.err.find("bind failed: UDP port 6001 is held by another program"),
              std::string::npos)
        << shared.err;
  }

  const platform::FileHandle holder(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
  sockaddr_in local{};
  local.sin_family = AF_INET;
  local.sin_port = htons(protocol::discovery::kDiscoveryPort);
  local.sin_addr.s_addr = htonl(INADDR_ANY);
  ASSERT_EQ(::bind(holder.get(), reinterpret_cast<const sockaddr*>(&local), sizeof local), 0);
  const auto taken = RunCli({"discover", "--wait", "0.2"});
  EXPECT_EQ(taken.status, 1);
  EXPECT_EQ(taken.out, "");
  EXPECT_NE(taken.err.find("bind failed: UDP port 6001 is held by another program"),
            std::string::npos)
      << taken.err;

  const ScopedEnv broadcast("PRINTER_TOOLS_BROADCAST", "printers.local");
  const auto unknown = RunCli({"discover", "--wait", "0.2"});
  EXPECT_EQ(unknown.status, 1);
  EXPECT_NE(unknown.err.find("The discovery broadcast address \"printers.local\" "
                             "(PRINTER_TOOLS_BROADCAST) is not an IPv4 address"),
            std::string::npos)
      << unknown.err;
}

}  // namespace
