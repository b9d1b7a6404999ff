#pragma once

#include "protocol/outcome.h"

namespace varnex::receipt {

using protocol::Bytes;
using protocol::Outcome;

}  // namespace varnex::receipt
