/*
 * Tests how serial port names are gathered from a sysfs tree plus a port map, and how a port name
 * becomes a device path. Both functions take the sysfs root, device directory and map as
 * arguments, so the tests build their own tree in a scratch directory.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/port_catalogue.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

// A tty entry as sysfs shows it: a directory with a "device" link and, for UARTs, a "type".
void AddTty(const std::string& sysfs, const std::string& name, const char* uartType) {
  const fs::path dir = fs::path(sysfs) / "class/tty" / name;
  fs::create_directories(dir);
  fs::create_directories(fs::path(sysfs) / "devices/fake" / name);
  // The device link is what marks a real device: tty5, made without one, is left out of the names.
  fs::create_directory_symlink(fs::path(sysfs) / "devices/fake" / name, dir / "device");
  if (uartType != nullptr) {
    std::ofstream(dir / "type") << uartType << "\n";
  }
}

// By the naming rule tested below, ttyS0 is COM1, ttyUSB0 is COM33 and ttyACM k is COM(65+k), so
// ttyACM2 gives COM67 and ttyACM35 gives COM100. ttyS1 is dropped for its type of 0, and the
// mapped LPT1 is not a serial name.
TEST(SerialCatalogue, NamesPresentTtysAndMappedPorts) {
  testsupport::ScratchDir root;
  AddTty(root.path(), "ttyS0", "4");
  AddTty(root.path(), "ttyS1", "0");  // no UART behind it
  AddTty(root.path(), "ttyUSB0", nullptr);
  AddTty(root.path(), "ttyACM2", nullptr);
  AddTty(root.path(), "ttyACM35", nullptr);
  AddTty(root.path(), "ttyACM2147483647", nullptr);     // beyond any COM number
  fs::create_directories(root.File("class/tty/tty5"));  // a virtual console, no device link
  const platform::PortMap map = {{"COM7", "/dev/pts/4"}, {"LPT1", "/tmp/lp"}};

  std::vector<std::string> names = platform::SerialPortNames(root.path(), map);
  // The names are sorted as strings, which is why COM100 comes before COM33 in the expectation.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"COM1", "COM100", "COM33", "COM67", "COM7"}));
}

TEST(SerialCatalogue, MissingSysfsGivesOnlyMappedPorts) {
  EXPECT_TRUE(platform::SerialPortNames("/nonexistent-sysfs", {}).empty());
  EXPECT_EQ(platform::SerialPortNames("/nonexistent-sysfs", {{"COM3", "/x"}}),
            std::vector<std::string>{"COM3"});
}

TEST(PortDevicePath, MapFirstThenNamingRule) {
  const platform::PortMap map = {{"COM7", "/dev/pts/4"}, {"LPT2", "/tmp/lp.fifo"}};
  struct Case {
    const char* port;
    const char* expected;
  };
  // Mapped names win, even for LPT ports. Otherwise COM1 to COM32 are ttyS0 to ttyS31, COM33
  // starts ttyUSB, COM66 is ttyACM1, and LPT n is lp(n-1). LPT9, COM0 and non-numeric names give
  // an empty path.
  const Case cases[] = {
      {"COM7", "/dev/pts/4"},
      {"LPT2", "/tmp/lp.fifo"},
      {"COM1", "/d/ttyS0"},
      {"COM32", "/d/ttyS31"},
      {"COM33", "/d/ttyUSB0"},
      {"COM66", "/d/ttyACM1"},
      {"COM100", "/d/ttyACM35"},
      {"COM1234", "/d/ttyACM1169"},
      {"LPT1", "/d/lp0"},
      {"LPT3", "/d/lp2"},
      {"LPT9", ""},
      {"COM0", ""},
      {"COMx", ""},
      {"USB", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::DevicePathForPort(c.port, "/d", map), c.expected) << c.port;
  }
}

}  // namespace
