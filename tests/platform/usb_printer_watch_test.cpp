#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>

#include "platform/usb_printer_watch.h"
#include "tests/support/scratch_dir.h"

namespace {

using Changes = platform::UsbPrinterWatch::Changes;

// The changes that arrive within a second (events come at once; the wait only bounds a fault).
Changes WaitForChanges(platform::UsbPrinterWatch& watch) {
  pollfd ready{watch.fd(), POLLIN, 0};
  ::poll(&ready, 1, 1000);
  return watch.TakeChanges();
}

bool Arrived(const Changes& changes) {
  return changes.arrived && !changes.removed;
}
bool Removed(const Changes& changes) {
  return changes.removed && !changes.arrived;
}

TEST(UsbPrinterWatch, ReportsPrinterNodesComingAndGoing) {
  testsupport::ScratchDir dev;
  platform::UsbPrinterWatch watch;
  int error = 0;
  ASSERT_TRUE(watch.Start(dev.path(), error)) << error;

  // The usb folder appears with a node already in it (made before the folder was watched).
  const std::string usb = dev.File("usb");
  ASSERT_EQ(::mkdir(usb.c_str(), 0755), 0);
  ASSERT_EQ(::mkfifo((usb + "/lp0").c_str(), 0600), 0);
  EXPECT_TRUE(Arrived(WaitForChanges(watch)));

  ASSERT_EQ(::mkfifo((usb + "/lp1").c_str(), 0600), 0);
  EXPECT_TRUE(Arrived(WaitForChanges(watch)));
  // Made writable later by the device manager: counts as arriving again.
  ASSERT_EQ(::chmod((usb + "/lp1").c_str(), 0660), 0);
  EXPECT_TRUE(Arrived(WaitForChanges(watch)));
  ASSERT_EQ(::unlink((usb + "/lp1").c_str()), 0);
  EXPECT_TRUE(Removed(WaitForChanges(watch)));

  // Other device nodes are not printers.
  ASSERT_EQ(::mkfifo((usb + "/hiddev0").c_str(), 0600), 0);
  const Changes other = WaitForChanges(watch);
  EXPECT_FALSE(other.arrived || other.removed);

  ASSERT_EQ(::unlink((usb + "/lp0").c_str()), 0);
  ASSERT_EQ(::unlink((usb + "/hiddev0").c_str()), 0);
  EXPECT_TRUE(Removed(WaitForChanges(watch)));
  // The folder itself going counts as removal; a new folder is watched again.
  ASSERT_EQ(::rmdir(usb.c_str()), 0);
  EXPECT_TRUE(WaitForChanges(watch).removed);
  ASSERT_EQ(::mkdir(usb.c_str(), 0755), 0);
  WaitForChanges(watch);
  ASSERT_EQ(::mkfifo((usb + "/lp3").c_str(), 0600), 0);
  EXPECT_TRUE(Arrived(WaitForChanges(watch)));
}

TEST(UsbPrinterWatch, MissingDevRootCannotBeWatched) {
  platform::UsbPrinterWatch watch;
  int error = 0;
  EXPECT_FALSE(watch.Start("/nonexistent/dev", error));
  EXPECT_EQ(error, ENOENT);
  EXPECT_EQ(watch.fd(), -1);
  const Changes none = watch.TakeChanges();
  EXPECT_FALSE(none.arrived || none.removed);
}

}  // namespace
