#include <QApplication>
#include <csignal>

#include "platform/neighbour_cache.h"
#include "platform/qt/event_sleeper.h"
#include "platform/qt/message_service.h"
#include "platform/qt/widget_setup.h"
#include "platform/ui_language.h"
#include "quorra/window/cquorra_dlg.h"

// Quorra: the language comes from the locale; the window runs until EXIT or until it is closed.
int main(int argc, char** argv) {
  // A printer that drops the connection must not end the program through SIGPIPE.
  std::signal(SIGPIPE, SIG_IGN);
  QApplication application(argc, argv);
  platform::SetUpWidgets();
  platform::BoxMessageService messages;
  platform::EventSleeper sleeper;
  platform::IpNeighbourFlush neighbours;
  quorra::window::CQuorraDlg window({messages, sleeper, neighbours},
                                    platform::LanguageFromLocale());
  window.show();
  return application.exec();
}
