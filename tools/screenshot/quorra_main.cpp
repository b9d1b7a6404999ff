#include <QApplication>
#include <QComboBox>
#include <QPixmap>
#include <QPushButton>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/neighbour_cache.h"
#include "platform/qt/control_id.h"
#include "platform/qt/ipv4_address_edit.h"
#include "platform/qt/message_service.h"
#include "platform/qt/widget_setup.h"
#include "platform/sleeper.h"
#include "quorra/window/about_dlg.h"
#include "quorra/window/cquorra_dlg.h"
#include "tools/screenshot/settle.h"

// Renders the Quorra window to a PNG file without a display, for reviewing layouts:
//   quorra-screenshot --lang en|zh [--board N] [--connect-ip A.B.C.D] [--about] --out FILE.png
// --board selects a board version entry; --connect-ip chooses "Ethernet", types the address and
// presses connect (the pauses are real, so a printer there can answer); --about renders the About
// box instead. Messages that would pop up are printed instead.
int main(int argc, char** argv) {
  std::string out = "quorra.png";
  std::string language = "en";
  int board = -1;
  std::string connectIp;
  bool about = false;
  for (int i = 1; i < argc; ++i) {
    const bool hasValue = i + 1 < argc;
    if (std::strcmp(argv[i], "--about") == 0) {
      about = true;
    } else if (hasValue && std::strcmp(argv[i], "--out") == 0) {
      out = argv[++i];
    } else if (hasValue && std::strcmp(argv[i], "--lang") == 0) {
      language = argv[++i];
    } else if (hasValue && std::strcmp(argv[i], "--board") == 0) {
      board = std::atoi(argv[++i]);
    } else if (hasValue && std::strcmp(argv[i], "--connect-ip") == 0) {
      connectIp = argv[++i];
    }
  }
  QApplication application(argc, argv);
  platform::SetUpWidgets();  // as the program does
  const auto uiLanguage =
      language == "zh" ? platform::UiLanguage::Chinese : platform::UiLanguage::English;
  platform::RecordingMessageService messages;
  platform::ThreadSleeper sleeper;
  platform::RecordingNeighbourCache neighbours;
  quorra::window::CQuorraDlg window({messages, sleeper, neighbours}, uiLanguage);
  window.show();
  if (board >= 0) {
    window.controls().boardVersion->setCurrentIndex(board);
  }
  if (!connectIp.empty()) {
    const QStringList parts = QString::fromStdString(connectIp).split('.');
    window.controls().port->setCurrentIndex(window.controls().port->findText("Ethernet"));
    window.controls().printerIp->setAddress(parts.value(0).toInt(), parts.value(1).toInt(),
                                            parts.value(2).toInt(), parts.value(3).toInt());
    window.controls().connect->click();
  }
  SettleBeforeGrab();
  for (const QString& text : messages.texts) {
    std::printf("message: %s\n", text.toUtf8().constData());
  }
  QPixmap picture;
  if (about) {
    quorra::window::AboutDlg box(uiLanguage, &window);
    box.show();
    SettleBeforeGrab();
    picture = box.grab();
  } else {
    picture = window.grab();
  }
  const bool saved = picture.save(QString::fromStdString(out));
  std::printf("%s %s\n", saved ? "wrote" : "could not write", out.c_str());
  return saved ? 0 : 1;
}
