#include <QApplication>
#include <QPixmap>
#include <QPushButton>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include "olvast/app/about_dlg.h"
#include "olvast/app/check_status_dlg.h"
#include "olvast/app/cprinter_dlg.h"
#include "olvast/logo/clogo_download_dlg.h"
#include "platform/qt/file_dialog_service.h"
#include "platform/qt/message_service.h"
#include "platform/qt/widget_setup.h"
#include "tools/screenshot/settle.h"

// Renders an Olvast window to a PNG file without a display, for reviewing layouts:
//   olvast-screenshot --window main|logo|status|about [--picture FILE] [--clock EPOCH]
//                     --out FILE.png
// With --picture the logo dialog opens that picture first; --clock shows that moment (seconds since
// 1970, local time) in the main window's clock instead of the current one. Messages that would pop
// up are printed instead.
int main(int argc, char** argv) {
  std::string out = "olvast.png";
  std::string which = "main";
  QString picture;
  std::optional<std::time_t> clock;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--out") == 0) {
      out = argv[i + 1];
    } else if (std::strcmp(argv[i], "--window") == 0) {
      which = argv[i + 1];
    } else if (std::strcmp(argv[i], "--picture") == 0) {
      picture = QString::fromLocal8Bit(argv[i + 1]);
    } else if (std::strcmp(argv[i], "--clock") == 0) {
      clock = static_cast<std::time_t>(std::atoll(argv[i + 1]));
    }
  }
  QApplication application(argc, argv);
  platform::SetUpWidgets();  // as the program does
  platform::RecordingMessageService messages;
  platform::ScriptedFileDialogService files;
  const olvast::controls::WindowServices services{messages, files};
  std::unique_ptr<QWidget> window;
  if (which == "logo") {
    window = std::make_unique<olvast::logo::CLogoDownloadDlg>(services,
                                                              olvast::messengers::PortChoice{});
    if (!picture.isEmpty()) {
      files.answers << picture;
      window->findChild<QPushButton*>("1004")->click();
    }
  } else if (which == "status") {
    window =
        std::make_unique<olvast::app::CheckStatusDlg>(services, olvast::messengers::PortChoice{});
  } else if (which == "about") {
    window = std::make_unique<olvast::app::CAboutDlg>();
  } else {
    auto main = std::make_unique<olvast::app::CprinterDlg>(services);
    main->ShowClock(clock.value_or(std::time(nullptr)));
    window = std::move(main);
  }
  window->show();
  SettleBeforeGrab();
  for (const QString& text : messages.texts) {
    std::printf("message: %s\n", text.toUtf8().constData());
  }
  const bool saved = window->grab().save(QString::fromStdString(out));
  std::printf("%s %s\n", saved ? "wrote" : "could not write", out.c_str());
  return saved ? 0 : 1;
}
