#include "varnex/receipt/usb_ids.h"

#include <gtest/gtest.h>

#include <string>

namespace varnex::receipt {
namespace {

struct IdCase {
  std::string text;
  std::uint8_t low;
  std::uint8_t high;
};

void PrintTo(const IdCase& c, std::ostream* os) {
  *os << "\"" << c.text << "\"";
}

class UsbIdTest : public testing::TestWithParam<IdCase> {};

TEST_P(UsbIdTest, ProductAndVendorCommandsCarryTheValueBytes) {
  const IdCase& c = GetParam();
  EXPECT_EQ(BuildUsbProductId(c.text).sends,
            std::vector<Bytes>{(Bytes{0x1F, 0x1B, 0x16, 0x01, c.low, c.high})});
  EXPECT_EQ(BuildUsbVendorId(c.text).sends,
            std::vector<Bytes>{(Bytes{0x1F, 0x1B, 0x16, 0x02, c.low, c.high})});
}

INSTANTIATE_TEST_SUITE_P(
    Texts, UsbIdTest,
    testing::Values(IdCase{"5011", 0x11, 0x50},       // one number: low byte first
                    IdCase{"0416", 0x16, 0x04},       //
                    IdCase{"50 11", 0x50, 0x11},      // two numbers: low bytes of each
                    IdCase{"0x50 0x11", 0x50, 0x11},  //
                    IdCase{" 0x16", 0x16, 0x00},      // white space and prefix before one number
                    IdCase{"1", 0x01, 0x00},          //
                    IdCase{"abCD", 0xCD, 0xAB},       // both cases of digits
                    IdCase{"123 ", 0x23, 0x01},       // trailing white space, no second number
                    IdCase{"1 2\t", 0x01, 0x02},      //
                    IdCase{"1234 5678", 0x34, 0x78},  // two numbers keep one byte each
                    IdCase{"123456789", 0x89, 0x67}   // a long number keeps its low bytes
                    ));

// Texts that are not one or two hexadecimal numbers would send 00 00 or a stray value and leave
// the printer with a USB id no table matches: refused, nothing sent.
class UsbIdRefusalTest : public testing::TestWithParam<std::string> {};

TEST_P(UsbIdRefusalTest, RefusedWithItsMessage) {
  for (const Outcome& outcome : {BuildUsbProductId(GetParam()), BuildUsbVendorId(GetParam())}) {
    EXPECT_TRUE(outcome.sends.empty());
    EXPECT_EQ(outcome.refusalTextId, kBadUsbIdText);
  }
  EXPECT_FALSE(UsbIdValueBytes(GetParam()).has_value());
}

INSTANTIATE_TEST_SUITE_P(Texts, UsbIdRefusalTest,
                         testing::Values("", "   ", "zz", "12 g", "12g3", "0x", "0x 12", "1 2 3",
                                         "-1", "5011h", "\xEF\xBC\x91"));

TEST(UsbIdTest, DefaultsAndLimit) {
  EXPECT_EQ(kDefaultUsbProductIdText, "5011");
  EXPECT_EQ(kDefaultUsbVendorIdText, "0416");
  EXPECT_EQ(kUsbIdTextLimit, 4u);
  EXPECT_EQ(UsbIdValueBytes(kDefaultUsbVendorIdText), (std::array<std::uint8_t, 2>{0x16, 0x04}));
}

}  // namespace
}  // namespace varnex::receipt
