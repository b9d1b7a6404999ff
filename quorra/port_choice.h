#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace quorra {

// What the text of the (editable) port combo 1001 names. Every text that is not one of the
// fixed entries names a serial port, found through the COM naming rule and the port map.
enum class PortChoice { Usb, Lpt, Ethernet, Serial };

PortChoice PortChoiceFromText(std::string_view portText);

// The port combo's entries in list order; the first four are the serial ports.
inline constexpr std::array<std::string_view, 8> kPortEntries{"COM1", "COM2",     "COM3", "COM4",
                                                              "USB",  "Ethernet", "LPT1", "LPT2"};
inline constexpr std::size_t kSerialPortEntries = 4;
inline constexpr std::size_t kDefaultPortEntry = 4;  // "USB"

// The baud combo 1002: its entries and the serial speed for its (editable) text; any text not
// in the list means 9600.
inline constexpr std::array<std::string_view, 6> kBaudEntries{"4800",  "9600",   "19200",
                                                              "38400", "115200", "1200"};
inline constexpr std::size_t kDefaultBaudEntry = 4;  // "115200"
int SerialBaudFromText(std::string_view baudText);

// Which of the baud combo and the printer IP control a newly selected port entry enables: the
// baud combo for the serial entries, the IP control for "Ethernet", neither for the others.
struct PortEntryControls {
  bool baudEnabled;
  bool printerIpEnabled;
};
PortEntryControls ControlsForPortEntry(int index, std::string_view text);

}  // namespace quorra
