#pragma once

#include <QIcon>

namespace olvast::controls {

// The program's icon (resources/olvast/olvast.xpm): a receipt printer.
QIcon ProgramIcon();
// The "BMP File" button's icon (resources/olvast/bmp_file.xpm), 16 x 16.
QIcon BmpFileIcon();

}  // namespace olvast::controls
