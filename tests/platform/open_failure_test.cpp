/*
 * Checks the extra text OpenFailureDetails gives when a device cannot be opened. For EACCES and
 * EPERM alike, and for EBUSY, it names the device and adds a hint. For other errno values,
 * including 0, it gives nothing.
 */
#include "platform/open_failure.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

TEST(OpenFailureDetails, PermissionAndBusyNameTheDeviceAndTheFix) {
  const std::string permission =
      "Device: /dev/usb/lp0\npermission denied: add your user to the lp/dialout group or install "
      "the udev rule";
  EXPECT_EQ(platform::OpenFailureDetails("/dev/usb/lp0", EACCES), permission);
  EXPECT_EQ(platform::OpenFailureDetails("/dev/usb/lp0", EPERM), permission);
  EXPECT_EQ(platform::OpenFailureDetails("/dev/ttyUSB0", EBUSY),
            "Device: /dev/ttyUSB0\nbusy: another program has the port open");
  for (const int other : {ENOENT, ENXIO, EIO, 0}) {
    EXPECT_EQ(platform::OpenFailureDetails("/dev/ttyS0", other), "") << other;
  }
}

}  // namespace
