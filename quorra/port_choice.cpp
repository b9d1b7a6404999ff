/*
 * Maps the port and baud combo texts to a port kind, a serial speed and the controls to enable.
 * Matching is exact and case-sensitive, and unknown texts fall back to serial and 9600.
 */
#include "quorra/port_choice.h"

#include <charconv>

namespace quorra {

PortChoice PortChoiceFromText(std::string_view portText) {
  if (portText == "USB") {
    return PortChoice::Usb;
  }
  if (portText == "Ethernet") {
    return PortChoice::Ethernet;
  }
  if (portText == "LPT1" || portText == "LPT2") {
    return PortChoice::Lpt;
  }
  return PortChoice::Serial;
}

// Only listed texts are parsed, so from_chars always sees digits: "19200" gives 19200.
int SerialBaudFromText(std::string_view baudText) {
  for (std::string_view entry : kBaudEntries) {
    if (entry == baudText) {
      int baud = 0;
      std::from_chars(entry.data(), entry.data() + entry.size(), baud);
      return baud;
    }
  }
  return 9600;
}

// An index of -1 or any non-serial entry disables the baud combo; the printer IP is enabled only
// for the "Ethernet" text.
PortEntryControls ControlsForPortEntry(int index, std::string_view text) {
  if (index >= 0 && static_cast<std::size_t>(index) < kSerialPortEntries) {
    return {true, false};
  }
  return {false, text == "Ethernet"};
}

}  // namespace quorra
