#pragma once

#include <QDialog>
#include <chrono>

#include "varnex/controls/page_context.h"
#include "varnex/link/transfer_host.h"
#include "varnex/maintenance/upgrade_plan.h"

class QLabel;
class QProgressBar;
class QTimer;

namespace varnex::maintenance {

class UpgradeWorker;

// How long "100%" stays on show after the last send before the bar empties and the completion
// text appears.
inline constexpr std::chrono::milliseconds kCompletedHold{300};

// The upgrade page: sends a new font library (button 1130) or a new printer program (button
// 1127, kept hidden; the main window's menu starts it) to the connected printer. The user picks
// the file, the page announces the upgrade and streams the file, and the progress bar 1131 and
// the label 1132 follow the bytes actually written. The sends run on a worker thread; every
// message and every change of the bar and label happens on the GUI thread. One upgrade runs at
// a time: both buttons stay disabled until it ends. "Update completed" shows only after every
// send went out; a failed send stops the upgrade where it is, with the send's own message.
class CDligUP : public QDialog {
  Q_OBJECT

 public:
  CDligUP(controls::PageContext& context, link::TransferHost& host, QWidget* parent = nullptr);
  ~CDligUP() override;

  // Sets the captions in the current language.
  void RefreshTexts();
  // Shows the page modally until it is closed.
  void ShowPage();
  // Starts a printer program update and, when it runs, shows the page modally.
  void ShowWithProgramUpdate();

  // The two buttons. Each needs a connected printer (message 184 otherwise, and no file
  // dialog), asks for the file, reads it and starts the sends; it returns at once.
  void OnFontLibraryUpgrade();
  void OnProgramUpdate();

  bool IsUpgrading() const;

 signals:
  // The page is ready for the next upgrade; `completed` when every send of this one went out.
  void upgradeEnded(bool completed);

 public slots:
  // Closing while an upgrade runs stops its sends first; the page closes once they stopped.
  void reject() override;

 private:
  bool Start(UpgradeKind kind, QWidget* owner);
  void ShowPercent(int percent);
  void OnSendsEnded(link::SendResult result);
  void ShowCompleted();
  void SetIdle(bool idle);

  controls::PageContext& context_;
  link::TransferHost& host_;
  QProgressBar* bar_;
  QLabel* status_;
  QTimer* hold_;                     // keeps "100%" on show before "Update completed"
  UpgradeWorker* worker_ = nullptr;  // the running sends (a child object), if any
  bool closeWhenStopped_ = false;
};

}  // namespace varnex::maintenance
