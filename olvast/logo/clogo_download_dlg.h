#pragma once

#include <QImage>
#include <QString>

#include "olvast/controls/keep_open_dialog.h"
#include "olvast/controls/window_services.h"
#include "olvast/logo/logo_limits.h"
#include "olvast/logo/logo_picture.h"
#include "olvast/messengers/messenger_factory.h"

class QButtonGroup;
class QLabel;
class QProgressBar;

namespace olvast::logo {

class LogoPreview;

// The NV logo dialog: the user picks a picture file (previewed here), stores it in the
// printer's non-volatile memory as NV image 1 in pieces of 2000 bytes while a progress bar
// advances, prints that image at one of four sizes, or clears it. The port comes from the main
// dialog. The Enter and Esc keys leave it open; "ESC" and the close box end it. Nothing chosen
// here outlives the dialog.
class CLogoDownloadDlg : public controls::KeepOpenDialog {
  Q_OBJECT

 public:
  CLogoDownloadDlg(controls::WindowServices services, const messengers::PortChoice& port,
                   QWidget* parent = nullptr);

  const LogoLimits& limits() const { return limits_; }
  const QString& path() const { return path_; }
  bool hasPicture() const { return hasPicture_; }
  const LogoPicture& picture() const { return picture_; }

 private:
  void BuildControls();
  void OnChoosePicture();
  void OnPaperChosen(LogoPaper paper);
  void OnDownload();
  void OnPrint();
  void OnClear();
  void ShowCurrentSize();

  controls::WindowServices services_;
  messengers::PortChoice port_;
  LogoLimits limits_;
  QString path_;
  bool hasPicture_ = false;
  QImage image_;
  LogoPicture picture_;
  int zoom_ = 0;

  QButtonGroup* zooms_ = nullptr;
  LogoPreview* preview_ = nullptr;
  QLabel* currentSize_ = nullptr;
  QLabel* maxSize_ = nullptr;
  QProgressBar* progress_ = nullptr;
};

}  // namespace olvast::logo
