#include <QApplication>
#include <csignal>

#include "olvast/app/cprinter_dlg.h"
#include "platform/qt/file_dialog_service.h"
#include "platform/qt/message_service.h"
#include "platform/qt/widget_setup.h"

// Olvast: the main dialog runs until it is closed.
int main(int argc, char** argv) {
  // A printer that drops the connection must not end the program through SIGPIPE.
  std::signal(SIGPIPE, SIG_IGN);
  QApplication application(argc, argv);
  platform::SetUpWidgets();
  platform::BoxMessageService messages;
  platform::QtFileDialogService files;
  olvast::app::CprinterDlg window({messages, files});
  window.show();
  return application.exec();
}
