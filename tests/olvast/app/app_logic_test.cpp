/*
 * Checks the plain helpers behind the main window and the status dialog. These cover which
 * connection control each port index turns on, the order of the connection baud list, and the
 * status request and offline mask for each printer model. They also cover the serial-only guard of
 * the status check and the date and time texts made from a clock reading.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <regex>

#include "olvast/app/clock_text.h"
#include "olvast/app/main_choices.h"
#include "olvast/app/status_check.h"
#include "tests/support/scratch_dir.h"

namespace {

using namespace olvast::app;

TEST(ControlsFor, BaudForComPortsAddressForEthernet) {
  // Indices 4 and 5 turn on the baud list and 6 the address. Index 7 lies past the seven entries
  // of the window's port list and turns on neither.
  const struct {
    int port;
    bool baud;
    bool address;
  } cases[] = {{0, false, false}, {1, false, false}, {3, false, false}, {4, true, false},
               {5, true, false},  {6, false, true},  {7, false, false}};
  for (const auto& c : cases) {
    const ConnectionControls uses = ControlsFor(c.port);
    EXPECT_EQ(uses.baud, c.baud) << c.port;
    EXPECT_EQ(uses.address, c.address) << c.port;
  }
}

TEST(ConnectionBaudTexts, InTheListOrder) {
  const auto texts = ConnectionBaudTexts();
  const std::array<std::string, 8> expected = {"9600",   "19200", "38400", "57600",
                                               "115200", "2400",  "4800",  "1200"};
  EXPECT_EQ(texts, expected);
}

TEST(StatusRequestFor, ModelsAndMasks) {
  // Models 0 to 2 share one request and one mask. The mask picks out the reply bits that count as
  // offline: a reply of 0x1A gives 0x1A & 0x08 = 0x08, which is offline.
  for (int model = 0; model <= 2; ++model) {
    const auto request = StatusRequestFor(model);
    ASSERT_TRUE(request.has_value()) << model;
    EXPECT_EQ(request->bytes, (std::vector<std::uint8_t>{0x10, 0x04, 0x01}));
    EXPECT_EQ(request->offlineMask, 0x08);
  }
  const auto escV = StatusRequestFor(3);
  ASSERT_TRUE(escV.has_value());
  EXPECT_EQ(escV->bytes, (std::vector<std::uint8_t>{0x1B, 0x76}));
  EXPECT_EQ(escV->offlineMask, 0x0C);
  // Model 4 and negative models have no request, so callers must test the optional before using
  // it.
  EXPECT_FALSE(StatusRequestFor(4).has_value());
  EXPECT_FALSE(StatusRequestFor(-1).has_value());
}

// Only COM1 and COM2 are asked; any other port opens nothing at all.
TEST(CheckPrinterStatus, OtherPortsAreNotSerial) {
  for (const int port : {0, 1, 2, 3, 6}) {
    EXPECT_EQ(CheckPrinterStatus({port, 0, 0x7F003F09u}, 0), StatusReport::NotSerial) << port;
  }
}

TEST(ClockTextAt, FourDigitYearAndTwentyFourHours) {
  // TZ is set to UTC and tzset is called so that the local-time conversion gives the fixed strings
  // below on any machine.
  testsupport::ScopedEnv zone("TZ", "UTC");
  ::tzset();
  const ClockText morning = ClockTextAt(1709967909);  // 2024-03-09 07:05:09 UTC
  EXPECT_EQ(morning.date, "2024-03-09");
  EXPECT_EQ(morning.time, "07:05:09");
  const ClockText evening = ClockTextAt(1735689599);  // 2024-12-31 23:59:59 UTC
  EXPECT_EQ(evening.date, "2024-12-31");
  EXPECT_EQ(evening.time, "23:59:59");
}

}  // namespace
