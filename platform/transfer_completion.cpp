#include "platform/transfer_completion.h"

#include <linux/lp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "platform/bounded_write.h"

namespace platform {
namespace {

// Character device majors of the two printer drivers.
constexpr unsigned kUsbCharMajor = 180;
constexpr unsigned kParallelPrinterMajor = 6;

// How often a device without a wake-up of its own is asked again.
constexpr std::chrono::milliseconds kLookAgain{2};

// The USB printer driver reports POLLOUT once the last transfer has ended, however it ended. A
// write of no bytes then goes through the driver's own wait without submitting anything: it
// answers ENODEV when the printer was unplugged, which also ends a pending transfer.
Pending UsbPrinterPending(int fd) {
  pollfd check{fd, POLLOUT, 0};
  const int ready = ::poll(&check, 1, 0);
  if (ready < 0 && errno != EINTR) {
    return Pending::Failed;
  }
  if (ready <= 0 || (check.revents & POLLOUT) == 0) {
    return (check.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0 ? Pending::Failed : Pending::Some;
  }
  const std::uint8_t nothing = 0;
  if (::write(fd, &nothing, 0) < 0) {
    return errno == EAGAIN || errno == EINTR ? Pending::Some : Pending::Failed;
  }
  return Pending::None;
}

Pending CountedPending(int fd, unsigned long request) {
  int pending = 0;
  if (::ioctl(fd, request, &pending) != 0) {
    return Pending::None;  // the device keeps no count: nothing is known to be held
  }
  return pending > 0 ? Pending::Some : Pending::None;
}

Pending SystemPendingOutput(int fd) {
  switch (NodeKindOf(fd)) {
    case NodeKind::UsbPrinter:
      return UsbPrinterPending(fd);
    case NodeKind::Terminal:
      return CountedPending(fd, TIOCOUTQ);
    case NodeKind::Fifo:
      return CountedPending(fd, FIONREAD);
    case NodeKind::ParallelPort:
    case NodeKind::Other:
      break;
  }
  return Pending::None;
}

PendingOutputProbe& CurrentProbe() {
  static PendingOutputProbe probe = SystemPendingOutput;
  return probe;
}

struct PrinterReason {
  const char* reason;
  const char* fix;
};
constexpr PrinterReason kOffLine{
    "off line", "the printer takes no data; check its power, its cover and its on-line switch"};
constexpr PrinterReason kPaperOut{"out of paper", "load paper, then try again"};
constexpr PrinterReason kPrinterError{
    "printer error", "look at the printer's error light, then switch it off and on"};
constexpr PrinterReason kUnplugged{
    "unplugged", "the printer went away during the transfer; plug it in and try again"};

// The status lines as the driver reads them: selected and no error are active high and low
// respectively, paper out active high. The driver's own order decides between several.
const PrinterReason* ReasonFor(int status) {
  if ((status & LP_PSELECD) == 0) {
    return &kOffLine;
  }
  if ((status & LP_POUTPA) != 0) {
    return &kPaperOut;
  }
  if ((status & LP_PERRORP) == 0) {
    return &kPrinterError;
  }
  return nullptr;
}

}  // namespace

NodeKind NodeKindFrom(mode_t mode, dev_t device) {
  if (S_ISFIFO(mode)) {
    return NodeKind::Fifo;
  }
  if (S_ISCHR(mode)) {
    switch (major(device)) {
      case kUsbCharMajor:
        return NodeKind::UsbPrinter;
      case kParallelPrinterMajor:
        return NodeKind::ParallelPort;
      default:
        break;
    }
  }
  return NodeKind::Other;
}

NodeKind NodeKindOf(int fd) {
  if (::isatty(fd) == 1) {
    return NodeKind::Terminal;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    return NodeKind::Other;
  }
  return NodeKindFrom(info.st_mode, info.st_rdev);
}

Pending PendingOutput(int fd) {
  return CurrentProbe()(fd);
}

ScopedPendingOutputProbe::ScopedPendingOutputProbe(PendingOutputProbe probe)
    : previous_(std::exchange(CurrentProbe(), std::move(probe))) {}

ScopedPendingOutputProbe::~ScopedPendingOutputProbe() {
  CurrentProbe() = std::move(previous_);
}

WriteStatus WaitUntilTaken(int fd, SteadyTime deadline, std::size_t written,
                           const WriteProgress& progress) {
  SteadyTime nextAsk = DeadlineAfter(detail::kProgressInterval);
  for (;;) {
    switch (PendingOutput(fd)) {
      case Pending::None:
        return WriteStatus::Complete;
      case Pending::Failed:
        return WriteStatus::Failed;
      case Pending::Some:
        break;
    }
    const SteadyTime now = std::chrono::steady_clock::now();
    if (now >= deadline) {
      return WriteStatus::TimedOut;
    }
    if (progress && now >= nextAsk) {
      if (!progress(written)) {
        return WriteStatus::Cancelled;
      }
      nextAsk = now + detail::kProgressInterval;
    }
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
    ::poll(nullptr, 0, static_cast<int>(std::min(left, kLookAgain).count()));
  }
}

WriteStatus WaitUntilTaken(int fd, std::chrono::milliseconds bound) {
  return WaitUntilTaken(fd, DeadlineAfter(bound));
}

std::optional<std::string> ReasonFromPrinterStatus(int status) {
  const PrinterReason* known = ReasonFor(status);
  return known != nullptr ? std::optional<std::string>(known->reason) : std::nullopt;
}

std::string WriteFailureDetails(const std::string& devicePath, int fd) {
  const NodeKind kind = NodeKindOf(fd);
  if (kind != NodeKind::UsbPrinter && kind != NodeKind::ParallelPort) {
    return {};
  }
  int status = 0;
  const PrinterReason* known = nullptr;
  if (::ioctl(fd, LPGETSTATUS, &status) == 0) {
    known = ReasonFor(status);
  } else if (errno == ENODEV) {
    known = &kUnplugged;
  }
  if (known == nullptr) {
    return {};
  }
  return "Device: " + devicePath + "\n" + known->reason + ": " + known->fix;
}

}  // namespace platform
