/*
 * Checks the table of accepted USB vendor:product pairs, which pairs it takes in either hex case,
 * and how a device list yields the first accepted pair. That pair, written with VID_ and PID_
 * prefixes, then picks the first matching printer interface path.
 */
#include <gtest/gtest.h>

#include "platform/usb_acceptance.h"

namespace {

using platform::UsbIdPair;
using Devices = std::vector<platform::UsbDeviceRecord>;

TEST(UsbAcceptance, TableHoldsTwentyFivePairs) {
  EXPECT_EQ(platform::AcceptedUsbIds().size(), 25u);
}

TEST(UsbAcceptance, PairsAcceptedOnlyAsListed) {
  struct Case {
    const char* vendor;
    const char* product;
    bool accepted;
  };
  // The match is on the whole pair: 8760 is accepted with vendor 0493 but not with 0416, and
  // upper- and lower-case hex both match.
  const Case cases[] = {
      {"0416", "5011", true},  {"0416", "aabb", true},
      {"0493", "8760", true},  {"0416", "8760", false},  // that product only with vendor 0493
      {"0fe6", "811e", true},                            // sysfs writes lower case
      {"0FE6", "811C", true},  {"04b8", "0e20", true},
      {"1fc9", "2016", true},  {"1d6b", "0002", false},  // a root hub
      {"0483", "5742", false},
  };
  for (const Case& c : cases) {
    const UsbIdPair pair = platform::UsbIdPairOf(c.vendor, c.product);
    EXPECT_EQ(platform::IsAcceptedUsbId(pair), c.accepted) << c.vendor << ":" << c.product;
  }
}

TEST(UsbAcceptance, FirstAcceptedDeviceInBusOrderWins) {
  // Bus order decides. The root hub at 1-1 is refused, so 0483:5740 at 1-2 wins, although
  // 0416:5011 at 1-3 is accepted too; no accepted device, or an empty list, gives no pair.
  const Devices devices = {
      {"1-1", "1d6b", "0002"},
      {"1-2", "0483", "5740"},
      {"1-3", "0416", "5011"},
  };
  EXPECT_EQ(platform::FindUsbPrinter(devices), (UsbIdPair{"VID_0483", "PID_5740"}));
  EXPECT_FALSE(platform::FindUsbPrinter({{"1-1", "1d6b", "0002"}}).has_value());
  EXPECT_FALSE(platform::FindUsbPrinter({}).has_value());
}

TEST(UsbAcceptance, InterfaceOfTheFoundPairIsUsed) {
  // Two nodes carry 0483:5740, and the expected lp1 shows that the first in list order is taken.
  const std::vector<platform::UsbPrinterInterface> interfaces = {
      {"/dev/usb/lp0", "0416", "5011"},
      {"/dev/usb/lp1", "0483", "5740"},
      {"/dev/usb/lp2", "0483", "5740"},
  };
  EXPECT_EQ(platform::FindDeviceInterfacePath(interfaces, {"VID_0483", "PID_5740"}),
            "/dev/usb/lp1");
  EXPECT_FALSE(platform::FindDeviceInterfacePath(interfaces, {"VID_0FE6", "PID_811C"}).has_value());
}

}  // namespace
