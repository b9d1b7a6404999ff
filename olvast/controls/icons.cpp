#include "olvast/controls/icons.h"

#include "platform/qt/built_in_picture.h"

// The resources are in a static library: they are registered before the first use. (Outside any
// namespace, as the registration function is declared where the macro stands.)
static void RegisterResources() {
  static const bool registered = [] {
    Q_INIT_RESOURCE(olvast);
    return true;
  }();
  (void)registered;
}

namespace olvast::controls {

QIcon ProgramIcon() {
  RegisterResources();
  return QIcon(platform::BuiltInPicture(QStringLiteral(":/olvast/olvast.xpm"), "xpm"));
}

QIcon BmpFileIcon() {
  RegisterResources();
  return QIcon(platform::BuiltInPicture(QStringLiteral(":/olvast/bmp_file.xpm"), "xpm"));
}

}  // namespace olvast::controls
