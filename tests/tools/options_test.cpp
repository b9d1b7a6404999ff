/*
 * Runs ParseOptions over argument lists and checks either the Options it fills or its error text,
 * and checks that UsageText mentions every option. A valid run needs at least one channel to
 * listen on. Options that refine another, such as --vid for --usb-tree or --udp-id for --udp, are
 * refused without it. The refused lists form a parameterised table in which each row matches part
 * of the message.
 */
#include "tools/virtual-printer/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace virtual_printer {
namespace {

using Arguments = std::vector<std::string>;

TEST(Options, ReadsEveryChannelAndAnswer) {
  // Shows how values are converted: --vid and --pid take hex with or without 0x, and port 0 is
  // accepted. --net is read as IP, mask, gateway and MAC into 18 bytes in that order, each address
  // byte kept as written.
  const ParseResult parsed = ParseOptions(
      {"--tcp", "127.0.20.1:9100", "--tcp", "127.0.20.2:0", "--serial", "--fifo", "/tmp/a",
       "--usb-tree", "/tmp/tree", "--vid", "0416", "--pid", "0x5011", "--record", "/tmp/r.bin",
       "--net", "127.0.20.5,255.255.255.0,127.0.20.1,02:03:04:0a:fd:09", "--status", "0C"});
  ASSERT_EQ(parsed.error, "");
  const Options& options = parsed.options;
  ASSERT_EQ(options.tcp.size(), 2u);
  EXPECT_EQ(options.tcp[0].host, "127.0.20.1");
  EXPECT_EQ(options.tcp[0].port, 9100);
  EXPECT_EQ(options.tcp[1].port, 0);
  EXPECT_TRUE(options.serial);
  EXPECT_EQ(options.fifos, (Arguments{"/tmp/a"}));
  ASSERT_TRUE(options.usbTree.has_value());
  EXPECT_EQ(options.usbTree->root, "/tmp/tree");
  EXPECT_EQ(options.usbTree->vendorId, 0x0416u);
  EXPECT_EQ(options.usbTree->productId, 0x5011u);
  EXPECT_EQ(options.recordPath, "/tmp/r.bin");
  EXPECT_EQ(options.statusByte, 0x0C);
  EXPECT_EQ(options.networkAnswer,
            (std::vector<std::uint8_t>{127, 0, 20, 5, 255, 255, 255, 0, 127, 0, 20, 1, 0x02, 0x03,
                                       0x04, 0x0A, 0xFD, 0x09}));
}

TEST(Options, StatusDefaultsToOnline) {
  const ParseResult parsed = ParseOptions({"--serial"});
  ASSERT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.options.statusByte, 0x00);
  EXPECT_FALSE(parsed.options.networkAnswer.has_value());
}

TEST(Options, ReadsTheDiscoveryListener) {
  struct Case {
    Arguments arguments;
    std::uint32_t firstId;
    std::uint32_t printers;
    bool hearBroadcasts;
  };
  // The defaults are id 20250001, one printer and no broadcasts. The second row shows that the
  // refining options may come before --udp. The third ends exactly at 4294901760 + 65536 - 1 =
  // 4294967295.
  const Case cases[] = {
      {{"--udp", "127.0.30.1"}, 20250001, 1, false},
      {{"--udp-printers", "1000", "--udp", "127.0.30.1", "--udp-id", "7", "--udp-broadcast"},
       7,
       1000,
       true},
      {{"--udp", "127.0.30.1", "--udp-id", "4294901760", "--udp-printers", "65536"},
       4294901760u,
       65536,
       false},
  };
  for (const Case& c : cases) {
    const ParseResult parsed = ParseOptions(c.arguments);
    ASSERT_EQ(parsed.error, "");
    ASSERT_TRUE(parsed.options.udp.has_value());
    EXPECT_EQ(parsed.options.udp->host, "127.0.30.1");
    EXPECT_EQ(parsed.options.udp->firstId, c.firstId);
    EXPECT_EQ(parsed.options.udp->printers, c.printers);
    EXPECT_EQ(parsed.options.udp->hearBroadcasts, c.hearBroadcasts);
  }
  EXPECT_FALSE(ParseOptions({"--serial"}).options.udp.has_value());
}

TEST(Options, HelpNeedsNothingElse) {
  // Sets help even though no channel is given.
  EXPECT_TRUE(ParseOptions({"--help"}).options.help);
}

// errorPart needs only to appear somewhere in the error, so a row can match the start of a longer
// message.
struct BadCase {
  Arguments arguments;
  const char* errorPart;
};

class OptionsRefused : public testing::TestWithParam<BadCase> {};

TEST_P(OptionsRefused, WithAMessage) {
  const ParseResult parsed = ParseOptions(GetParam().arguments);
  EXPECT_NE(parsed.error.find(GetParam().errorPart), std::string::npos) << parsed.error;
}

// Ids must lie in 1 to 4294967295 and printer counts in 1 to 65536. The last row fails because
// 4294967295 + 2 - 1 passes the largest id. Each --net row breaks one part: only three fields, a
// five-part MAC, a three-part IP, or a MAC digit that is not hex.
INSTANTIATE_TEST_SUITE_P(
    Rows, OptionsRefused,
    testing::Values(
        BadCase{{}, "nothing to listen on"},
        BadCase{{"--record", "/tmp/x"}, "nothing to listen on"},
        BadCase{{"--bogus"}, "unknown option --bogus"}, BadCase{{"--tcp"}, "--tcp needs a value"},
        BadCase{{"--tcp", "127.0.20.1"}, "--tcp expects"},
        BadCase{{"--tcp", "localhost:9100"}, "--tcp expects"},
        BadCase{{"--tcp", "127.0.20.1:70000"}, "--tcp expects"},
        BadCase{{"--usb-tree", "/tmp/t", "--vid", "0416"}, "needs --vid and --pid"},
        BadCase{{"--serial", "--vid", "0416"}, "belong to --usb-tree"},
        BadCase{{"--usb-tree", "/tmp/t", "--vid", "12345", "--pid", "1"}, "--vid"},
        BadCase{{"--serial", "--status", "100"}, "--status"},
        BadCase{{"--serial", "--status", "zz"}, "--status"},
        BadCase{{"--serial", "--net", "1.2.3.4,255.0.0.0,1.2.3.1"}, "--net"},
        BadCase{{"--serial", "--net", "1.2.3.4,255.0.0.0,1.2.3.1,02:03:04:0a:fd"}, "--net"},
        BadCase{{"--serial", "--net", "1.2.3,255.0.0.0,1.2.3.1,02:03:04:0a:fd:09"}, "--net"},
        BadCase{{"--serial", "--net", "1.2.3.4,255.0.0.0,1.2.3.1,02:03:04:0a:fd:9g"}, "--net"},
        BadCase{{"--udp", "localhost"}, "--udp expects"},
        BadCase{{"--serial", "--udp-id", "5"}, "belong to --udp"},
        BadCase{{"--serial", "--udp-broadcast"}, "belong to --udp"},
        BadCase{{"--udp", "127.0.30.1", "--udp-id", "0"}, "--udp-id expects"},
        BadCase{{"--udp", "127.0.30.1", "--udp-id", "4294967296"}, "--udp-id expects"},
        BadCase{{"--udp", "127.0.30.1", "--udp-printers", "0"}, "--udp-printers expects"},
        BadCase{{"--udp", "127.0.30.1", "--udp-printers", "65537"}, "--udp-printers expects"},
        BadCase{{"--udp", "127.0.30.1", "--udp-printers", "2x"}, "--udp-printers expects"},
        BadCase{{"--udp", "127.0.30.1", "--udp-id", "4294967295", "--udp-printers", "2"},
                "runs past the largest device id"}));

TEST(Options, UsageNamesEveryOption) {
  const std::string usage = UsageText();
  // Besides each option, the usage must include the ready line text.
  for (const char* option :
       {"--tcp ADDR:PORT", "--serial", "--fifo PATH", "--usb-tree DIR", "--vid HHHH", "--pid HHHH",
        "--record FILE", "--net IP,MASK,GW,MAC", "--status HH", "--help", "virtual-printer ready",
        "--udp ADDR", "--udp-id ID", "--udp-printers N", "--udp-broadcast"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
}

}  // namespace
}  // namespace virtual_printer
