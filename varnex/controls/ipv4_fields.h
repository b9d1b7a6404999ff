#pragma once

#include "platform/ipv4_fields.h"

namespace varnex::controls {

using platform::Ipv4Fields;

}  // namespace varnex::controls
