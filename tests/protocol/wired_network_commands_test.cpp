/*
 * Checks the bytes of the wired network commands: an address command is a three-byte prefix, a
 * selector (00 IP, 01 mask, 02 gateway) and the four fields as given, so 192 becomes 0xC0.
 */
#include "protocol/wired_network_commands.h"

#include <gtest/gtest.h>

namespace protocol::wired {
namespace {

TEST(AddressCommandTest, SelectorThenTheFourFieldsInDisplayOrder) {
  EXPECT_EQ(AddressCommand(Address::Ip, {192, 168, 1, 100}),
            (Bytes{0x1F, 0x1B, 0x1D, 0x00, 0xC0, 0xA8, 0x01, 0x64}));
  EXPECT_EQ(AddressCommand(Address::SubnetMask, {255, 255, 255, 0}),
            (Bytes{0x1F, 0x1B, 0x1D, 0x01, 0xFF, 0xFF, 0xFF, 0x00}));
  EXPECT_EQ(AddressCommand(Address::Gateway, {192, 168, 1, 1}),
            (Bytes{0x1F, 0x1B, 0x1D, 0x02, 0xC0, 0xA8, 0x01, 0x01}));
}

TEST(MacCommandTest, NineBytesInDisplayOrder) {
  // The MAC command has its own three-byte prefix and no selector, so it is nine bytes: prefix
  // plus the six MAC bytes.
  EXPECT_EQ(MacCommand({0x02, 0x03, 0x04, 0x0A, 0xFD, 0x09}),
            (Bytes{0x1F, 0x1B, 0x18, 0x02, 0x03, 0x04, 0x0A, 0xFD, 0x09}));
}

}  // namespace
}  // namespace protocol::wired
