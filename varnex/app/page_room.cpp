/*
 * Returns the page room: 660x422 for Chinese, 720x422 otherwise.
 */
#include "varnex/app/page_room.h"

namespace varnex::app {

QSize PageRoom(platform::UiLanguage language) {
  return language == platform::UiLanguage::Chinese ? QSize(660, 422) : QSize(720, 422);
}

}  // namespace varnex::app
