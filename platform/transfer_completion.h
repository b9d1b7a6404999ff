#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "platform/device_io.h"
#include "platform/poll_wait.h"

namespace platform {

// What kind of node a descriptor is, as far as knowing when written bytes have reached the
// printer goes.
enum class NodeKind {
  UsbPrinter,    // the USB printer class driver (character major 180, /dev/usb/lpN)
  ParallelPort,  // the parallel printer driver (character major 6, /dev/lpN)
  Terminal,      // a tty: serial port, USB serial adapter, pty
  Fifo,          // a named pipe standing in for a device node
  Other,
};

// The kind from a node's type and device number (isatty aside, which needs the descriptor).
NodeKind NodeKindFrom(mode_t mode, dev_t device);
// The kind of an open descriptor.
NodeKind NodeKindOf(int fd);

// Whether the device still holds bytes written to it that the printer has not taken, or has
// failed them:
// - the USB printer driver, opened non-blocking, returns the whole count from write() as soon as
//   it has submitted the transfer and reports POLLOUT once that transfer has ended; closing the
//   node cancels a transfer still pending, and a printer that is off line or out of paper never
//   ends it. A transfer that ended because the printer was unplugged shows as ENODEV from the
//   driver's next call;
// - a tty holds what the line has not sent yet (TIOCOUTQ);
// - a FIFO holds what its reader has not read yet (FIONREAD);
// - the parallel driver's write returns only once the port has taken the bytes: nothing held.
enum class Pending { None, Some, Failed };
Pending PendingOutput(int fd);

// Tests replace how the pending output of a descriptor is read, to stand in for a device whose
// transfers do not end (a serial adapter that stops taking data); restored when it goes out of
// scope.
using PendingOutputProbe = std::function<Pending(int fd)>;
class ScopedPendingOutputProbe {
 public:
  explicit ScopedPendingOutputProbe(PendingOutputProbe probe);
  ScopedPendingOutputProbe(const ScopedPendingOutputProbe&) = delete;
  ScopedPendingOutputProbe& operator=(const ScopedPendingOutputProbe&) = delete;
  ~ScopedPendingOutputProbe();

 private:
  PendingOutputProbe previous_;
};

// Waits until the device holds nothing more for the printer (WriteStatus::Complete), the
// device reports a failure (Failed) or `deadline` has passed (TimedOut). `progress`, when given,
// is asked at least every 100 ms with `written` and stops the wait by answering false
// (Cancelled).
WriteStatus WaitUntilTaken(int fd, SteadyTime deadline, std::size_t written = 0,
                           const WriteProgress& progress = {});
// The same with a bound from now.
WriteStatus WaitUntilTaken(int fd, std::chrono::milliseconds bound);

// Why a USB or parallel printer takes nothing, from the status byte its driver reports
// (LPGETSTATUS): "off line", "out of paper", "printer error"; nothing when the byte shows none
// of these. When several are shown, the driver's own order decides (off line before out of
// paper before error).
std::optional<std::string> ReasonFromPrinterStatus(int status);

// What to show beside a program's message when a write to `devicePath` failed: the device and
// why, when its driver can say (a USB or parallel printer's status, or a printer that was
// unplugged); empty when it cannot. Call it before the descriptor is closed.
std::string WriteFailureDetails(const std::string& devicePath, int fd);

}  // namespace platform
