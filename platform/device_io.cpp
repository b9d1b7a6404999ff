#include "platform/device_io.h"

#include "platform/bounded_write.h"
#include "platform/transfer_completion.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

namespace platform {
namespace {

struct BaudSpeed {
  int baud;
  speed_t speed;
};

constexpr BaudSpeed kSpeeds[] = {
    {1200, B1200},     {2400, B2400},     {4800, B4800},     {9600, B9600},
    {19200, B19200},   {38400, B38400},   {57600, B57600},   {115200, B115200},
    {230400, B230400}, {460800, B460800}, {921600, B921600},
};

FileHandle OpenNode(const std::string& devicePath, int flags) {
  if (devicePath.empty()) {
    errno = ENOENT;
    return FileHandle();
  }
  return FileHandle(::open(devicePath.c_str(), flags | O_NOCTTY | O_CLOEXEC | O_NONBLOCK));
}

// Writes everything, then waits within the same bound until the device has passed the bytes on
// to the printer: a USB printer node or a tty takes them long before the printer has them, and
// closing the node would cancel (USB) or stall (tty) what is still held. Whatever the printer
// did not take is dropped again, so that the close that follows a failure does not wait for it.
WriteStatus WriteAndAwait(int fd, const std::uint8_t* data, std::size_t size,
                          std::chrono::milliseconds bound, const WriteProgress& progress,
                          BoundScope scope) {
  const SteadyTime start = std::chrono::steady_clock::now();
  WriteStatus status = detail::WriteWithin(
      fd, data, size, bound,
      [fd](const std::uint8_t* from, std::size_t n) { return ::write(fd, from, n); }, progress,
      scope);
  if (status == WriteStatus::Complete) {
    // Since the start, or with BoundScope::EachWait since the last bytes went out.
    const SteadyTime deadline =
        scope == BoundScope::WholeWrite ? start + bound : DeadlineAfter(bound);
    status = WaitUntilTaken(fd, deadline, size, progress);
  }
  if (status != WriteStatus::Complete) {
    DiscardPendingOutput(fd);
  }
  return status;
}

}  // namespace

int BaudFromSpeed(unsigned speed) {
  for (const BaudSpeed& entry : kSpeeds) {
    if (entry.speed == speed) {
      return entry.baud;
    }
  }
  return 0;
}

unsigned SpeedFromBaud(int baud) {
  for (const BaudSpeed& entry : kSpeeds) {
    if (entry.baud == baud) {
      return entry.speed;
    }
  }
  return B9600;
}

FileHandle OpenSerialPort(const std::string& devicePath, int baud, const SerialLineControl& line) {
  FileHandle handle = OpenNode(devicePath, O_RDWR);
  if (!handle.valid()) {
    return handle;
  }
  // Two programs writing to one port would interleave their bytes on the printer. The port is
  // taken only when no other program holds its lock, and while it is open the tty refuses
  // further opens (the kernel lets root through TIOCEXCL, but not through the lock).
  if (::flock(handle.get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
    errno = EBUSY;
    return FileHandle();
  }
  if (::ioctl(handle.get(), TIOCEXCL) == 0) {
    handle.LeaveExclusiveModeOnClose();
  }
  termios settings{};
  if (tcgetattr(handle.get(), &settings) != 0) {
    return FileHandle();
  }
  cfmakeraw(&settings);
  settings.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB);
  settings.c_cflag |= CS8 | CREAD | CLOCAL;
  if (line.ctsFlow) {
    settings.c_cflag |= CRTSCTS;
  } else {
    settings.c_cflag &= ~static_cast<tcflag_t>(CRTSCTS);
  }
  if (line.clearSoftwareFlow) {
    settings.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
  }
  settings.c_cc[VMIN] = 0;
  settings.c_cc[VTIME] = 0;
  cfsetispeed(&settings, SpeedFromBaud(baud));
  cfsetospeed(&settings, SpeedFromBaud(baud));
  if (tcsetattr(handle.get(), TCSANOW, &settings) != 0) {
    return FileHandle();
  }
  // Best effort: a pty answers ENOTTY here and keeps working.
  int dtr = TIOCM_DTR;
  int rts = TIOCM_RTS;
  ::ioctl(handle.get(), line.raiseDtr ? TIOCMBIS : TIOCMBIC, &dtr);
  ::ioctl(handle.get(), line.raiseRts ? TIOCMBIS : TIOCMBIC, &rts);
  return handle;
}

bool ReadSerialLineSettings(int fd, SerialLineSettings& settings) {
  termios current{};
  if (tcgetattr(fd, &current) != 0) {
    return false;
  }
  settings.baud = BaudFromSpeed(cfgetospeed(&current));
  switch (current.c_cflag & CSIZE) {
    case CS5:
      settings.dataBits = 5;
      break;
    case CS6:
      settings.dataBits = 6;
      break;
    case CS7:
      settings.dataBits = 7;
      break;
    default:
      settings.dataBits = 8;
      break;
  }
  settings.parity = (current.c_cflag & PARENB) != 0;
  settings.stopBits = (current.c_cflag & CSTOPB) != 0 ? 2 : 1;
  settings.ctsFlow = (current.c_cflag & CRTSCTS) != 0;
  settings.softwareFlow = (current.c_iflag & (IXON | IXOFF)) != 0;
  return true;
}

void DiscardPendingInput(int fd) {
  if (::isatty(fd) == 1) {
    ::tcflush(fd, TCIFLUSH);
  }
}

void DiscardPendingOutput(int fd) {
  if (::isatty(fd) == 1) {
    ::tcflush(fd, TCOFLUSH);
  }
}

FileHandle OpenParallelPort(const std::string& devicePath) {
  return OpenNode(devicePath, O_WRONLY);
}

FileHandle OpenUsbPrinter(const std::string& devicePath) {
  return OpenNode(devicePath, O_RDWR);
}

WriteStatus WriteAll(int fd, const std::uint8_t* data, std::size_t size,
                     std::chrono::milliseconds bound, const WriteProgress& progress) {
  return WriteAndAwait(fd, data, size, bound, progress, BoundScope::WholeWrite);
}

WriteStatus WriteAll(int fd, const std::uint8_t* data, std::size_t size,
                     std::chrono::milliseconds bound, BoundScope scope) {
  return WriteAndAwait(fd, data, size, bound, {}, scope);
}

long ReadAvailable(int fd, std::uint8_t* buffer, std::size_t size, std::chrono::milliseconds wait) {
  if (size == 0) {
    return 0;
  }
  pollfd waitFor{fd, POLLIN, 0};
  const int ready = ::poll(&waitFor, 1, static_cast<int>(wait.count()));
  if (ready <= 0) {
    return (ready == 0 || errno == EINTR) ? 0 : -1;
  }
  if ((waitFor.revents & POLLIN) != 0) {
    // A raw tty without data answers 0 rather than EAGAIN, so 0 means nothing here.
    const ssize_t count = ::read(fd, buffer, size);
    if (count > 0) {
      return static_cast<long>(count);
    }
    if (count < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
      return -1;
    }
  }
  if ((waitFor.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
    errno = EIO;  // the far end hung up
    return -1;
  }
  return 0;
}

std::chrono::milliseconds WriteBound(std::size_t size, int bytesPerSecond,
                                     std::chrono::milliseconds fixed) {
  const auto perSecond = static_cast<std::size_t>(bytesPerSecond > 0 ? bytesPerSecond : 1);
  return fixed + std::chrono::milliseconds(2 * (size * 1000 / perSecond));
}

}  // namespace platform
