#pragma once

#include "platform/qt/ipv4_address_edit.h"

namespace varnex::controls {

using platform::Ipv4AddressEdit;

}  // namespace varnex::controls
