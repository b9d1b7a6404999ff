#pragma once

#include <QString>
#include <ctime>
#include <memory>

#include "olvast/app/main_choices.h"
#include "olvast/controls/keep_open_dialog.h"
#include "olvast/controls/window_services.h"
#include "platform/usb_printer_watch.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QSocketNotifier;
class QTimer;

namespace platform {
class Ipv4AddressEdit;
}

namespace olvast::app {

// Olvast's main dialog: the connection choice (port, baud rate, IP address), a button per
// printer action with the settings those actions send, the NV logo and status dialogs, and a
// date and time line. Every action reads the controls, writes one command through a messenger
// for the chosen port and shows "Can not open communication port!" when it was not written.
// The Enter and Esc keys leave it open; "Cancel" and the close box end it. It opens and closes
// the shared USB messenger as USB printers come and go.
class CprinterDlg : public controls::KeepOpenDialog {
  Q_OBJECT

 public:
  explicit CprinterDlg(controls::WindowServices services, QWidget* parent = nullptr);
  ~CprinterDlg() override;

  // The values the last action read from the controls.
  const DialogFields& fields() const { return fields_; }
  // Whether USB printers are being watched.
  bool watchingUsb() const;

  // The clock's tick: rewrites the date and time line.
  void OnTimer();
  // Shows the given moment in the date and time fields (the clock's tick shows the current one).
  void ShowClock(std::time_t moment);
  // Takes the USB printer changes waiting and hands them to the shared USB messenger.
  void OnDeviceChange();

 protected:
  void Closing() override;

 private:
  void BuildControls();
  void StartUsbWatch();
  void ReadControls();
  void OnPortChosen();
  void OnAction(const MainAction& action);
  void OnLogoDownload();
  void OnCheckStatus();
  void OnAbout();
  void Teardown();

  controls::WindowServices services_;
  DialogFields fields_;
  bool tornDown_ = false;

  QComboBox* ports_ = nullptr;
  QComboBox* bauds_ = nullptr;
  platform::Ipv4AddressEdit* address_ = nullptr;
  QComboBox* codePages_ = nullptr;
  QComboBox* printerBauds_ = nullptr;
  QButtonGroup* repeat_ = nullptr;
  QLabel* date_ = nullptr;
  QLabel* time_ = nullptr;
  QTimer* clock_ = nullptr;
  platform::UsbPrinterWatch watch_;
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace olvast::app
