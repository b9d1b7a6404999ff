#pragma once

#include <QIcon>

namespace quorra::window {

// The program's icon: a printer's front with a wireless arc above it.
QIcon AppIcon();

}  // namespace quorra::window
