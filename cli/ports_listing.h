#pragma once

#include <string>

namespace cli {

// The ports the programs would offer, one a line ("COM1  /dev/ttyS0", "LPT1  /dev/lp0",
// "USB  0416:5011  /dev/usb/lp0"), or as a JSON array of objects with "name", "kind", "device"
// and, for USB printers, "vendor" and "product".
std::string ListPorts(bool json);

}  // namespace cli
