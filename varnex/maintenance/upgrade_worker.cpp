#include "varnex/maintenance/upgrade_worker.h"

#include "varnex/maintenance/upgrade_transfer.h"

namespace varnex::maintenance {

UpgradeWorker::UpgradeWorker(UpgradePlan plan, link::PortSender sender, QObject* parent)
    : QObject(parent), plan_(std::move(plan)), sender_(std::move(sender)) {}

UpgradeWorker::~UpgradeWorker() {
  Stop();
  if (thread_.joinable()) {
    thread_.join();
  }
}

void UpgradeWorker::Start() {
  thread_ = std::thread(&UpgradeWorker::Run, this);
}

// On the worker thread. Calls posted to this object run on its own thread; those still queued
// when it is destroyed are dropped with it.
void UpgradeWorker::Run() {
  int shown = -1;
  const auto progress = [this, &shown](std::size_t written) {
    const int percent = PercentOf(written, plan_.data.size());
    if (percent != shown) {
      shown = percent;
      QMetaObject::invokeMethod(
          this, [this, percent] { emit progressed(percent); }, Qt::QueuedConnection);
    }
  };
  const auto send = [this](std::span<const std::uint8_t> bytes,
                           const platform::WriteProgress& watch) {
    return sender_.Send(bytes, watch);
  };
  const TransferEnd end = RunTransfer(plan_, send, progress, stop_);
  QMetaObject::invokeMethod(
      this, [this, result = end.result] { emit finished(result); }, Qt::QueuedConnection);
}

}  // namespace varnex::maintenance
