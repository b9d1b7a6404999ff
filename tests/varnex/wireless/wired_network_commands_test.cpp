/*
 * Tests the command builders apart from any page. WiredAddressCommand turns an address kind and
 * its four optional fields into an Outcome, and MacAddressCommand and ParseMacPart turn six text
 * parts into one send. A table of address cases runs through one parameterized test, which checks
 * either the single send or the refusal. A refusal is checked by its string-table id together with
 * the kind of control to empty. The MAC tests cover the defaults, letter case, short parts in
 * every position, and parts that a loose hexadecimal scan would accept.
 */
#include "varnex/wireless/wired_network_commands.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/varnex/wireless/wireless_test_support.h"
#include "varnex/wireless/bluetooth_page_defaults.h"

namespace varnex::wireless {
namespace {

using wirelesstest::Blank;
using wirelesstest::Bytes;
using wirelesstest::Fields;

struct AddressCase {
  const char* label;
  AddressKind kind;
  platform::Ipv4Fields fields;
  Bytes sent;                  // empty when refused
  std::optional<int> message;  // string-table id when refused; the control is then emptied
};

class WiredAddressTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(WiredAddressTest, SendsOrRefusesAndEmptiesTheControl) {
  const AddressCase& c = GetParam();
  const Outcome outcome = WiredAddressCommand(c.kind, c.fields);
  if (c.message) {
    // The kind is passed as the control to clear, so each refused address must name its own
    // control.
    wirelesstest::ExpectRefused(outcome, Message::FromTable(*c.message), c.kind);
  } else {
    wirelesstest::ExpectSends(outcome, {c.sent});
  }
}

// Each kind has its own blank, incomplete and all-255 message. A blank first field counts as
// incomplete just like a blank last one, and the mask has no all-255 refusal. In these rows the
// byte after 0x1D follows the kind: 0x00 for IP, 0x02 for gateway, 0x01 for mask. The lambda turns
// each label into a test name, so labels must be unique and contain only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Addresses, WiredAddressTest,
    ::testing::Values(
        AddressCase{"IpBlank", AddressKind::IpAddress, Blank(), {}, 174},
        AddressCase{"IpThreeFields", AddressKind::IpAddress, Fields(192, 168, 1, {}), {}, 175},
        AddressCase{"IpFirstFieldBlank", AddressKind::IpAddress, Fields({}, 168, 1, 5), {}, 175},
        AddressCase{"IpAllOnes", AddressKind::IpAddress, Fields(255, 255, 255, 255), {}, 176},
        AddressCase{"IpDefault",
                    AddressKind::IpAddress,
                    Fields(192, 168, 1, 100),
                    {0x1F, 0x1B, 0x1D, 0x00, 0xC0, 0xA8, 0x01, 0x64},
                    std::nullopt},
        AddressCase{"IpLastFieldZeroWithOnes",
                    AddressKind::IpAddress,
                    Fields(255, 255, 255, 0),
                    {0x1F, 0x1B, 0x1D, 0x00, 0xFF, 0xFF, 0xFF, 0x00},
                    std::nullopt},
        AddressCase{"GatewayBlank", AddressKind::Gateway, Blank(), {}, 177},
        AddressCase{"GatewayThreeFields", AddressKind::Gateway, Fields(192, 168, 1, {}), {}, 178},
        AddressCase{"GatewayAllOnes", AddressKind::Gateway, Fields(255, 255, 255, 255), {}, 179},
        AddressCase{"GatewayDefault",
                    AddressKind::Gateway,
                    Fields(192, 168, 1, 1),
                    {0x1F, 0x1B, 0x1D, 0x02, 0xC0, 0xA8, 0x01, 0x01},
                    std::nullopt},
        AddressCase{"MaskBlank", AddressKind::SubnetMask, Blank(), {}, 180},
        AddressCase{"MaskThreeFields", AddressKind::SubnetMask, Fields(255, 255, 255, {}), {}, 181},
        AddressCase{"MaskAllOnesIsSent",
                    AddressKind::SubnetMask,
                    Fields(255, 255, 255, 255),
                    {0x1F, 0x1B, 0x1D, 0x01, 0xFF, 0xFF, 0xFF, 0xFF},
                    std::nullopt},
        AddressCase{"MaskDefault",
                    AddressKind::SubnetMask,
                    Fields(255, 255, 255, 0),
                    {0x1F, 0x1B, 0x1D, 0x01, 0xFF, 0xFF, 0xFF, 0x00},
                    std::nullopt}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(MacAddressTest, DefaultPartsSendTheirBytes) {
  wirelesstest::ExpectSends(MacAddressCommand(kDefaultMacParts),
                            {{0x1F, 0x1B, 0x18, 0x02, 0x03, 0x04, 0x0A, 0xFD, 0x09}});
}

// Hex letters are read in either case: "aB" gives 0xAB and "9f" gives 0x9F.
TEST(MacAddressTest, UpperAndLowerCaseDigitsAreRead) {
  wirelesstest::ExpectSends(MacAddressCommand({u"FF", u"aB", u"00", u"9f", u"C0", u"e1"}),
                            {{0x1F, 0x1B, 0x18, 0xFF, 0xAB, 0x00, 0x9F, 0xC0, 0xE1}});
}

TEST(MacAddressTest, AShortPartInAnyPositionIsRefused) {
  // Every position gets both an empty part and a one-digit part. MAC refusals name no control to
  // empty, so the default clear of nullopt is expected.
  for (std::size_t position = 0; position < kDefaultMacParts.size(); ++position) {
    for (std::u16string_view shortPart : {u"", u"a"}) {
      auto parts = kDefaultMacParts;
      parts[position] = shortPart;
      wirelesstest::ExpectRefused(MacAddressCommand(parts), Message::FromTable(182));
    }
  }
}

// Only two hexadecimal digits make a byte: text a "%x" scan would still read ("0g", " 5", "-1",
// "0x", "+5") is refused as well as text it would not.
class MacPartTest : public ::testing::TestWithParam<std::u16string_view> {};

TEST_P(MacPartTest, NonHexadecimalPartIsRefused) {
  // The part parser refuses the text on its own, and so does the whole command when the text sits
  // in the last position.
  EXPECT_EQ(ParseMacPart(GetParam()), std::nullopt);
  auto parts = kDefaultMacParts;
  parts[5] = GetParam();
  wirelesstest::ExpectRefused(MacAddressCommand(parts), Message::FromTable(182));
}

// "123" is refused for its third digit, and "中0" for a character outside ASCII.
INSTANTIATE_TEST_SUITE_P(Refused, MacPartTest,
                         ::testing::Values(u"0g", u"g0", u"zz", u" 5", u"5 ", u"-1", u"+5", u"0x",
                                           u"中0", u"123"));

}  // namespace
}  // namespace varnex::wireless
