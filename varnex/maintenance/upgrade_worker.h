#pragma once

#include <QObject>
#include <atomic>
#include <thread>

#include "varnex/link/send_target.h"
#include "varnex/maintenance/upgrade_plan.h"

namespace varnex::maintenance {

// Runs one upgrade's sends on a thread of its own. The thread touches no widget and shows
// nothing: it posts its progress and its end to the thread this object lives on (the GUI
// thread), where the signals are emitted, in the order they were posted.
class UpgradeWorker : public QObject {
  Q_OBJECT

 public:
  UpgradeWorker(UpgradePlan plan, link::PortSender sender, QObject* parent = nullptr);
  // Stops the sends and waits for the thread (a write stops within 100 ms; a TCP connect that is
  // under way ends first).
  ~UpgradeWorker() override;

  void Start();
  // Asks the sends to stop; `finished` follows with SendResult::Cancelled unless they ended.
  void Stop() { stop_ = true; }

 signals:
  // The share of the data that is out, 0 to 100, each time it changes.
  void progressed(int percent);
  // The sends ended: Written when every one went out, else the first result that was not.
  void finished(link::SendResult result);

 private:
  void Run();

  const UpgradePlan plan_;
  const link::PortSender sender_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace varnex::maintenance
