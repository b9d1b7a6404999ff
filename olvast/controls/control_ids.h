#pragma once

#include "platform/qt/control_id.h"

namespace olvast::controls {

// Olvast's controls are named by their numeric ids like every window of the suite.
using platform::FindControl;
using platform::WithId;

}  // namespace olvast::controls
