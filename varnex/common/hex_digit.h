#pragma once

#include "protocol/hex_digit.h"

namespace varnex::common {

using protocol::HexDigitValue;

}  // namespace varnex::common
