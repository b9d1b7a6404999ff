#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <span>

#include "platform/device_io.h"
#include "varnex/link/send_target.h"
#include "varnex/maintenance/upgrade_plan.h"

namespace varnex::maintenance {

// One send of a transfer: the bytes, and a watcher that hears how many of them are out and may
// stop the write.
using PieceSend = std::function<link::SendResult(std::span<const std::uint8_t> bytes,
                                                 const platform::WriteProgress& progress)>;
// Told how many of the plan's data bytes are out so far.
using TransferProgress = std::function<void(std::size_t written)>;

// How a transfer ended: Written when every send went out, otherwise the result of the first that
// did not (Cancelled when it was stopped), and how many data bytes were out by then.
struct TransferEnd {
  link::SendResult result = link::SendResult::Written;
  std::size_t dataWritten = 0;
};

// Sends the plan: the announce, then each piece in order, one send each. It stops at the first
// send that does not go out (nothing after a failed block could be used by the printer), and
// when `stop` is set: before the next send, or during a write. Progress counts the data bytes
// as the writes hand them to the port.
TransferEnd RunTransfer(const UpgradePlan& plan, const PieceSend& send,
                        const TransferProgress& progress, const std::atomic<bool>& stop);

}  // namespace varnex::maintenance
