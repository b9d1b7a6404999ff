#pragma once

#include <QDialog>

#include "platform/ui_language.h"

namespace quorra::window {

// The About box (dialog 100): the program's icon, its name and version, and OK.
class AboutDlg : public QDialog {
  Q_OBJECT

 public:
  AboutDlg(platform::UiLanguage language, QWidget* parent = nullptr);
};

}  // namespace quorra::window
