/*
 * Checks how a printer's network answer is split into IP address, mask, gateway and MAC, and the
 * bytes of the query that asks for it. ReadNetworkAnswer reads fixed positions: 4 bytes each for
 * IP, mask and gateway, then 6 for the MAC. It leaves zeros wherever the span does not reach and
 * ignores bytes past the eighteenth.
 */
#include "protocol/network_parameters.h"

#include <gtest/gtest.h>

#include <string>

namespace protocol {
namespace {

using Four = std::array<std::uint8_t, 4>;
using Six = std::array<std::uint8_t, 6>;

// The answer of a printer at 192.168.1.100/24 behind 192.168.1.1 with MAC 02:03:04:0A:FD:09,
// followed by two bytes that do not belong to it.
const Bytes kAnswer{0xC0, 0xA8, 0x01, 0x64, 0xFF, 0xFF, 0xFF, 0x00, 0xC0, 0xA8,
                    0x01, 0x01, 0x02, 0x03, 0x04, 0x0A, 0xFD, 0x09, 0xEE, 0xEE};

// arrived is how many leading bytes of kAnswer are handed over, so one table covers whole,
// overlong, cut and empty answers.
struct AnswerCase {
  const char* label;
  std::size_t arrived;
  Four ip;
  Four mask;
  Four gateway;
  Six mac;
};

class NetworkAnswerTest : public testing::TestWithParam<AnswerCase> {};

TEST_P(NetworkAnswerTest, FieldsFromWhatArrivedAndZerosForTheRest) {
  const AnswerCase& c = GetParam();
  // A cut field is filled byte by byte rather than dropped. With 6 bytes the mask gets 255, 255
  // followed by zeros, and with 15 bytes the MAC gets only its first three bytes.
  const NetworkParameters read = ReadNetworkAnswer(std::span(kAnswer).first(c.arrived));
  EXPECT_EQ(read.ip, c.ip);
  EXPECT_EQ(read.subnetMask, c.mask);
  EXPECT_EQ(read.gateway, c.gateway);
  EXPECT_EQ(read.mac, c.mac);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, NetworkAnswerTest,
    testing::Values(
        AnswerCase{"Full",
                   18,
                   {192, 168, 1, 100},
                   {255, 255, 255, 0},
                   {192, 168, 1, 1},
                   {0x02, 0x03, 0x04, 0x0A, 0xFD, 0x09}},
        AnswerCase{"LongerThanTheAnswer",
                   20,
                   {192, 168, 1, 100},
                   {255, 255, 255, 0},
                   {192, 168, 1, 1},
                   {0x02, 0x03, 0x04, 0x0A, 0xFD, 0x09}},
        AnswerCase{"CutInTheMask",
                   6,
                   {192, 168, 1, 100},
                   {255, 255, 0, 0},
                   {0, 0, 0, 0},
                   {0, 0, 0, 0, 0, 0}},
        AnswerCase{"CutInTheMac",
                   15,
                   {192, 168, 1, 100},
                   {255, 255, 255, 0},
                   {192, 168, 1, 1},
                   {0x02, 0x03, 0x04, 0, 0, 0}},
        AnswerCase{"Nothing", 0, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(NetworkQueryTest, IsTheThreeQueryBytes) {
  EXPECT_EQ(Bytes(kNetworkQuery.begin(), kNetworkQuery.end()), (Bytes{0x10, 0x04, 0x13}));
}

}  // namespace
}  // namespace protocol
