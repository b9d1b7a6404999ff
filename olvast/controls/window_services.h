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

  // An OK message box captioned with the program's name.
  void Show(QWidget* owner, const std::string& text) const {
    messages.Show(owner, QStringLiteral("Olvast"), QString::fromStdString(text));
  }
};

}  // namespace olvast::controls
