#pragma once

#include <string>
#include <string_view>

#include "protocol/outcome.h"

namespace protocol::label {

// The bytes of an ASCII text command as written in the tests.
inline Bytes Ascii(std::string_view text) {
  return Bytes(text.begin(), text.end());
}

}  // namespace protocol::label
