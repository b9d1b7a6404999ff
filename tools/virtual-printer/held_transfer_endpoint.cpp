/*
 * Feeds a FIFO to the channel decoder as held transfers. Arriving data starts a hold, during which
 * nothing is polled for, and OnTick hands everything to the printer once the hold has run. When
 * every writer has closed, OnReadable either delivers the bytes, if the hold is already due, or
 * drops them with a note. It then reopens the FIFO to clear the hang-up. holding_ and heldSince_
 * carry the hold between OnReadable and OnTick.
 */
#include "tools/virtual-printer/held_transfer_endpoint.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "tools/virtual-printer/options.h"

namespace virtual_printer {
namespace {

constexpr std::size_t kReadSize = 65536;

int OpenForReading(const std::string& path) {
  return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}

std::size_t Unread(int fd) {
  int count = 0;
  // These are the bytes waiting in the FIFO; a failing ioctl or a non-positive count reads as 0.
  return ::ioctl(fd, FIONREAD, &count) == 0 && count > 0 ? static_cast<std::size_t>(count) : 0;
}

// Every writer has closed the FIFO since this descriptor was opened.
bool WritersGone(int fd) {
  // No events are asked for, since POLLHUP is reported regardless.
  pollfd check{fd, 0, 0};
  return ::poll(&check, 1, 0) > 0 && (check.revents & POLLHUP) != 0;
}

}  // namespace

std::unique_ptr<HeldTransferEndpoint> HeldTransferEndpoint::Open(const std::string& path,
                                                                 const std::string& name,
                                                                 std::chrono::milliseconds hold,
                                                                 Services& services,
                                                                 std::string& error) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISFIFO(info.st_mode)) {
    error = path + " is not a FIFO";
    return nullptr;
  }
  const int fd = OpenForReading(path);
  if (fd < 0) {
    error = "cannot open FIFO " + path + ": " + std::strerror(errno);
    return nullptr;
  }
  return std::unique_ptr<HeldTransferEndpoint>(
      new HeldTransferEndpoint(fd, path, hold, name, services));
}

HeldTransferEndpoint::HeldTransferEndpoint(int fd, std::string path, std::chrono::milliseconds hold,
                                           const std::string& name, Services& services)
    : fd_(fd), path_(std::move(path)), hold_(hold), channel_(name, services) {}

HeldTransferEndpoint::~HeldTransferEndpoint() {
  ::close(fd_);
}

short HeldTransferEndpoint::Events() const {
  return holding_ ? 0 : POLLIN;
}

bool HeldTransferEndpoint::Due(Clock::time_point now) const {
  // kNeverCompletes is never due, so such a hold ends only when the writers close.
  return hold_ != kNeverCompletes && now - heldSince_ >= hold_;
}

void HeldTransferEndpoint::OnReadable(Clock::time_point now) {
  if (WritersGone(fd_)) {
    if (Unread(fd_) > 0) {
      // Take a hold of 500 ms begun at t: a close at t+200 ms drops the bytes. Data not yet held,
      // which arrived together with the close in one wake-up, reaches the printer only when the
      // hold is zero.
      Take(now, holding_ ? Due(now) : hold_ == std::chrono::milliseconds::zero());
    }
    holding_ = false;
    Reopen();
    return;
  }
  // The hold starts at the first wake-up that finds bytes; later data joins it without moving
  // heldSince_.
  if (!holding_ && Unread(fd_) > 0) {
    holding_ = true;
    heldSince_ = now;
  }
}

void HeldTransferEndpoint::OnTick(Clock::time_point now) {
  if (holding_ && Due(now)) {
    Take(now, true);
    holding_ = false;
  }
  channel_.Tick(now);
}

void HeldTransferEndpoint::Take(Clock::time_point now, bool toPrinter) {
  std::array<std::uint8_t, kReadSize> buffer;
  std::size_t dropped = 0;
  for (;;) {
    const std::size_t size = toPrinter ? channel_.ReadSize(buffer.size()) : buffer.size();
    // The loop ends on no data (EAGAIN), on end of file, or when the channel takes nothing. After
    // OnTick, any bytes left start a new hold when next polled.
    const ssize_t count = size == 0 ? 0 : ::read(fd_, buffer.data(), size);
    if (count <= 0) {
      break;
    }
    if (toPrinter) {
      channel_.Receive(
          std::span<const std::uint8_t>(buffer.data(), static_cast<std::size_t>(count)), now);
    } else {
      dropped += static_cast<std::size_t>(count);
    }
  }
  if (dropped > 0) {
    channel_.Note("transfer cancelled: the node was closed before the printer took " +
                  std::to_string(dropped) + " bytes (dropped)");
  }
}

void HeldTransferEndpoint::Reopen() {
  // The new descriptor comes first: a writer opening meanwhile still finds a reader.
  const int fresh = OpenForReading(path_);
  if (fresh >= 0) {
    ::close(fd_);
    fd_ = fresh;
  }
}

}  // namespace virtual_printer
