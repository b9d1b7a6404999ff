#include "varnex/link/serial_port_list.h"

#include <algorithm>
#include <climits>
#include <optional>

namespace varnex::link {
namespace {

// The number formed by the decimal digits after "COM" (none: 0). Every digit counts, so COM123
// stays COM123 and opens the device it names. Nothing for a number beyond the int range, which
// no device can have.
std::optional<int> NumberAfterPrefix(const std::string& name) {
  int number = 0;
  for (std::size_t i = 3; i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') {
      break;
    }
    const int digit = name[i] - '0';
    if (number > (INT_MAX - digit) / 10) {
      return std::nullopt;
    }
    number = number * 10 + digit;
  }
  return number;
}

}  // namespace

std::vector<std::string> SerialPortEntries(const std::vector<std::string>& systemNames) {
  std::vector<int> numbers;
  for (const std::string& name : systemNames) {
    if (numbers.size() == kMaxSerialPorts) {
      break;
    }
    if (const auto number = NumberAfterPrefix(name)) {
      numbers.push_back(*number);
    }
  }
  std::sort(numbers.begin(), numbers.end());
  std::vector<std::string> entries;
  entries.reserve(numbers.size());
  for (int number : numbers) {
    entries.push_back("COM" + std::to_string(number));
  }
  return entries;
}

}  // namespace varnex::link
