#pragma once

#include <QDialog>

#include "olvast/controls/window_services.h"
#include "olvast/messengers/messenger_factory.h"

class QLabel;

namespace olvast::app {

// The printer status dialog: asks a printer on COM1 or COM2 whether it is online, by model,
// and shows the answer in red. Exit, the close box, Enter and Esc close it.
class CheckStatusDlg : public QDialog {
  Q_OBJECT

 public:
  // `port` is the main dialog's connection choice at the time it is opened.
  CheckStatusDlg(controls::WindowServices services, const messengers::PortChoice& port,
                 QWidget* parent = nullptr);

  int model() const { return model_; }

 private:
  void OnCheckStatus();

  controls::WindowServices services_;
  messengers::PortChoice port_;
  int model_ = 0;
  QLabel* status_ = nullptr;
};

}  // namespace olvast::app
