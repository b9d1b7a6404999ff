#pragma once

#include <cstdint>
#include <vector>

namespace protocol {

// One complete byte sequence as it goes to the printer.
using Bytes = std::vector<std::uint8_t>;

}  // namespace protocol
