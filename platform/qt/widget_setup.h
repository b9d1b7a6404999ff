#pragma once

namespace platform {

// What every program of the suite sets up once, after its QApplication and before its first
// window: drop-down lists named by their captions for screen readers, and the style's pictures
// read without loading the image plugins.
void SetUpWidgets();

}  // namespace platform
