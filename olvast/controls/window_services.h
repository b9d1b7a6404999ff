#pragma once

#include <QString>
#include <string>

#include "platform/qt/file_dialog_service.h"
#include "platform/qt/message_service.h"

namespace olvast::controls {

// The services Olvast's windows use to talk to the user; tests record them instead.
struct WindowServices {
  platform::MessageService& messages;
  platform::FileDialogService& files;

  // An OK message box captioned with the program's name; `details` (what the user can do about
  // a port that would not open) behind its details button when not empty.
  void Show(QWidget* owner, const std::string& text, const std::string& details = {}) const {
    messages.Show(owner, QStringLiteral("Olvast"), QString::fromStdString(text),
                  QString::fromStdString(details));
  }
};

}  // namespace olvast::controls
