#pragma once

#include <string>
#include <vector>

namespace varnex::link {

// The port combo holds at most this many serial port numbers.
inline constexpr std::size_t kMaxSerialPorts = 100;

// The serial entries of the port combo for the names the system reports ("COM3", "COM123",
// ...): each name gives the number formed by the decimal digits after "COM" (none = 0; a number
// beyond the int range leaves the name out), so COM123 stays COM123 and opens its own device;
// the numbers are sorted ascending, duplicates stay, and each becomes "COM%d". Names beyond the
// first kMaxSerialPorts are left out.
std::vector<std::string> SerialPortEntries(const std::vector<std::string>& systemNames);

}  // namespace varnex::link
