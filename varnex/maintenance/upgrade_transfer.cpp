/*
 * Sends a plan through `send`: first the announce, then each data piece in order. It checks `stop`
 * before each send and again through every write's watcher. Only data bytes reach `progress`.
 */
#include "varnex/maintenance/upgrade_transfer.h"

namespace varnex::maintenance {

TransferEnd RunTransfer(const UpgradePlan& plan, const PieceSend& send,
                        const TransferProgress& progress, const std::atomic<bool>& stop) {
  TransferEnd end;
  // Send 0 is the announce; send n is piece n - 1 of the data.
  for (std::size_t index = 0; index <= plan.pieces; ++index) {
    if (stop.load()) {
      end.result = link::SendResult::Cancelled;
      break;
    }
    const bool isData = index > 0;
    const std::span<const std::uint8_t> bytes =
        isData ? plan.Piece(index - 1) : std::span<const std::uint8_t>(plan.announce);
    const std::size_t before = end.dataWritten;
    // The watcher reports bytes within this piece plus the data already out, so progress is
    // cumulative across pieces. Returning false stops the write once `stop` is set.
    const auto watch = [&](std::size_t written) {
      if (isData) {
        progress(before + written);
      }
      return !stop.load();
    };
    end.result = send(bytes, watch);
    if (end.result != link::SendResult::Written) {
      break;
    }
    if (isData) {
      // The full piece is counted and reported again, even though the watcher may already have
      // reported it.
      end.dataWritten = before + bytes.size();
      progress(end.dataWritten);
    }
  }
  return end;
}

}  // namespace varnex::maintenance
