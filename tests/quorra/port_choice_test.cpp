/*
 * Tests the pure text-to-setting rules behind the port and baud lists. Only the exact texts "USB",
 * "Ethernet", "LPT1" and "LPT2" pick a non-serial port. A baud text must match a listed entry
 * exactly. Each port entry also decides whether the baud list or the printer address control is
 * enabled.
 */
#include "quorra/port_choice.h"

#include <gtest/gtest.h>

namespace quorra {
namespace {

TEST(PortChoiceTest, FixedEntriesAndEveryOtherTextIsASerialPort) {
  // The matching is case-sensitive and exact, so "usb", "LPT3" and the empty text all fall through
  // to Serial.
  const std::pair<const char*, PortChoice> rows[] = {
      {"USB", PortChoice::Usb},     {"Ethernet", PortChoice::Ethernet},
      {"LPT1", PortChoice::Lpt},    {"LPT2", PortChoice::Lpt},
      {"COM1", PortChoice::Serial}, {"COM12", PortChoice::Serial},
      {"usb", PortChoice::Serial},  {"LPT3", PortChoice::Serial},
      {"", PortChoice::Serial},
  };
  for (const auto& [text, choice] : rows) {
    EXPECT_EQ(PortChoiceFromText(text), choice) << text;
  }
  // The default port entry must be "USB", the entry the window selects at start.
  EXPECT_EQ(kPortEntries[kDefaultPortEntry], "USB");
}

TEST(PortChoiceTest, BaudTextsAndTheirFallback) {
  // Only 1200 and the five listed entries map to themselves. Anything else falls back to 9600,
  // including 57600, the empty text and "115200 " with its trailing space.
  const std::pair<const char*, int> rows[] = {
      {"4800", 4800}, {"9600", 9600},  {"19200", 19200}, {"38400", 38400}, {"115200", 115200},
      {"1200", 1200}, {"57600", 9600}, {"2400", 9600},   {"", 9600},       {"115200 ", 9600},
  };
  for (const auto& [text, baud] : rows) {
    EXPECT_EQ(SerialBaudFromText(text), baud) << text;
  }
  // The default baud entry is the last one, "115200".
  EXPECT_EQ(kBaudEntries[kDefaultBaudEntry], "115200");
}

TEST(PortChoiceTest, SelectingAnEntryEnablesTheBaudOrTheAddress) {
  for (std::size_t i = 0; i < kPortEntries.size(); ++i) {
    const PortEntryControls rule = ControlsForPortEntry(static_cast<int>(i), kPortEntries[i]);
    // The baud list is enabled exactly for entries with an index below 4. The address control is
    // enabled only for the "Ethernet" entry.
    EXPECT_EQ(rule.baudEnabled, i < 4) << kPortEntries[i];
    EXPECT_EQ(rule.printerIpEnabled, kPortEntries[i] == "Ethernet") << kPortEntries[i];
  }
}

}  // namespace
}  // namespace quorra
