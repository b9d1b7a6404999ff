#include "platform/qt/widget_setup.h"

#include "platform/qt/accessible_names.h"
#include "platform/qt/preloaded_picture_style.h"

namespace platform {

void SetUpWidgets() {
  // Before any window exists, so that a screen reader never reads a list by its entry.
  NameListsByCaption();
  UsePreloadedPictures();
}

}  // namespace platform
