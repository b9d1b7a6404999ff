#pragma once

namespace varnex::app {

// What the program sets up for the whole process before its main window is built: what every
// program of the suite sets up, and a small cache for the style's pictures of controls (the
// window's many lists of different widths would otherwise keep one each).
void SetUpApplication();

}  // namespace varnex::app
