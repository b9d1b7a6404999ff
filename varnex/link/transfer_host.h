#pragma once

#include <optional>

#include "varnex/link/send_target.h"

namespace varnex::link {

// What a long transfer (an upgrade) needs from the main window besides the send operation. The
// window owns the connection state, so both calls are made on the GUI thread; the sends in
// between go through the PortSender, which may be used on a worker thread.
class TransferHost {
 public:
  virtual ~TransferHost() = default;
  // The checks the send operation makes before it opens the port, and the port the transfer
  // goes to; nothing (after the message) when no send can start.
  virtual std::optional<PortSender> BeginTransfer() = 0;
  // Reports how the transfer's last send ended, as the send operation reports its own failures
  // (its message, the fall back to the disconnected state). True when it was written.
  virtual bool EndTransfer(SendResult result) = 0;
};

}  // namespace varnex::link
