// Renders a program's icon to PNG files for the desktop's icon theme, at build time:
//   icon-render PROGRAM OUTDIR SIZE...   writes OUTDIR/SIZExSIZE/apps/PROGRAM.png for each size
#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <cstdio>
#include <cstring>
#include <functional>

#include "olvast/controls/icons.h"
#include "quorra/window/app_icon.h"
#include "varnex/app/app_icon.h"

namespace {

struct ProgramIcon {
  const char* program;
  std::function<QPixmap(int)> draw;
};

const ProgramIcon kIcons[] = {
    {"varnex", &varnex::app::AppIconPixmap},
    {"quorra", &quorra::window::AppIconPixmap},
    // Olvast's icon is a 32 x 32 picture; the other sizes are scaled from it.
    {"olvast",
     [](int size) {
       return olvast::controls::ProgramIcon().pixmap(32).scaled(size, size, Qt::KeepAspectRatio,
                                                                Qt::SmoothTransformation);
     }},
};

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  if (argc < 4) {
    std::fprintf(stderr, "usage: icon-render PROGRAM OUTDIR SIZE...\n");
    return 2;
  }
  for (const ProgramIcon& icon : kIcons) {
    if (std::strcmp(icon.program, argv[1]) != 0) {
      continue;
    }
    for (int i = 3; i < argc; ++i) {
      const int size = std::atoi(argv[i]);
      const QString folder =
          QStringLiteral("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[2])).arg(size);
      if (size <= 0 || !QDir().mkpath(folder) ||
          !icon.draw(size).save(folder +
                                QStringLiteral("/%1.png").arg(QString::fromLatin1(argv[1])))) {
        std::fprintf(stderr, "icon-render: cannot write the %s icon at size %s\n", argv[1],
                     argv[i]);
        return 1;
      }
    }
    return 0;
  }
  std::fprintf(stderr, "icon-render: no icon for %s\n", argv[1]);
  return 2;
}
