/*
 * Checks three helpers of the link layer: turning the system's serial port names into a sorted,
 * capped list of COM entries, mapping a port text to a PortKind, and mapping a baud text to a
 * rate.
 */
#include <gtest/gtest.h>

#include "varnex/link/port_kind.h"
#include "varnex/link/serial_port_list.h"

namespace {

using varnex::link::PortKind;
using Names = std::vector<std::string>;

TEST(SerialPortEntries, NumbersFromEveryDigitSorted) {
  struct Case {
    Names system;
    Names expected;
  };
  // COM2147483648 is one above the largest 32-bit int and is dropped, while 2147483647 stays;
  // duplicates are kept, and names with no digits come out as COM0.
  const Case cases[] = {
      {{"COM10", "COM3", "COM1"}, {"COM1", "COM3", "COM10"}},
      {{"COM123", "COM100", "COM99"}, {"COM99", "COM100", "COM123"}},
      {{"COM2147483647", "COM2147483648", "COM4"}, {"COM4", "COM2147483647"}},
      {{"COM3", "COM3"}, {"COM3", "COM3"}},
      {{"COMx", "CO"}, {"COM0", "COM0"}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(varnex::link::SerialPortEntries(c.system), c.expected);
  }
}

TEST(SerialPortEntries, KeepsAtMostOneHundredPorts) {
  Names many;
  // 150 ports exceed the cap, so the result is cut to exactly kMaxSerialPorts.
  for (int i = 1; i <= 150; ++i) {
    many.push_back("COM" + std::to_string(i));
  }
  EXPECT_EQ(varnex::link::SerialPortEntries(many).size(), varnex::link::kMaxSerialPorts);
}

TEST(PortKind, ExactTextDecides) {
  // Matching is exact and case-sensitive; anything else, including lowercase usb, LPT3 and the
  // empty text, counts as a serial port.
  const std::pair<const char*, PortKind> cases[] = {
      {"USB", PortKind::Usb},     {"Ethernet", PortKind::Ethernet}, {"LPT1", PortKind::Lpt1},
      {"LPT2", PortKind::Lpt2},   {"COM3", PortKind::Serial},       {"usb", PortKind::Serial},
      {"LPT3", PortKind::Serial}, {"", PortKind::Serial},
  };
  for (const auto& [text, kind] : cases) {
    EXPECT_EQ(varnex::link::PortKindFromText(text), kind) << text;
  }
}

TEST(BaudFromText, ListedRatesAndNineThousandSixHundredOtherwise) {
  // Rates not in the list, such as 230400, fall back to 9600, and so does the empty text.
  const std::pair<const char*, int> cases[] = {
      {"1200", 1200},   {"2400", 2400},   {"4800", 4800},     {"9600", 9600},   {"19200", 19200},
      {"38400", 38400}, {"57600", 57600}, {"115200", 115200}, {"230400", 9600}, {"", 9600},
  };
  for (const auto& [text, baud] : cases) {
    EXPECT_EQ(varnex::link::BaudFromText(text), baud) << text;
  }
}

}  // namespace
