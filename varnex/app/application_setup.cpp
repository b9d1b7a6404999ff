#include "varnex/app/application_setup.h"

#include <QPixmapCache>

#include "platform/qt/widget_setup.h"

namespace varnex::app {
namespace {

// The style draws each drop-down list's frame into a picture of the list's size and keeps it
// for the next repaint: about 18 kB per list, some 600 kB for the receipt page's lists of many
// widths, resident for the program's life. Drawing them again on a repaint costs far less than
// that memory is worth here; the cache keeps a few pictures.
constexpr int kStylePictureCacheKb = 64;

}  // namespace

void SetUpApplication() {
  platform::SetUpWidgets();
  QPixmapCache::setCacheLimit(kStylePictureCacheKb);
}

}  // namespace varnex::app
