#pragma once

#include <QSize>

#include "platform/ui_language.h"

namespace varnex::app {

// The room the main window keeps for its pages in each language: the largest size hint of the
// four pages with the suite's fonts, so that the window has its final size before the pages
// that are not shown are built. A test compares it with the pages' own size hints; a page that
// needs more (other fonts) widens the window when it is built.
QSize PageRoom(platform::UiLanguage language);

}  // namespace varnex::app
