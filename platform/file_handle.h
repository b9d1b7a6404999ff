#pragma once

#include <utility>

namespace platform {

// Owns one POSIX file descriptor (a device node, a tty or a socket) and closes it once.
class FileHandle {
 public:
  FileHandle() = default;
  explicit FileHandle(int fd) : fd_(fd) {}
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  FileHandle(FileHandle&& other) noexcept
      : fd_(std::exchange(other.fd_, -1)),
        exclusiveTty_(std::exchange(other.exclusiveTty_, false)) {}
  FileHandle& operator=(FileHandle&& other) noexcept;
  ~FileHandle();

  bool valid() const { return fd_ >= 0; }
  int get() const { return fd_; }
  void reset();

  // For a tty put into exclusive mode (TIOCEXCL): leave exclusive mode again before closing,
  // since the kernel keeps it until the tty's last close and another holder of the tty (the far
  // end of a pty, a modem daemon) would otherwise keep everyone else out.
  void LeaveExclusiveModeOnClose() { exclusiveTty_ = true; }

 private:
  int fd_ = -1;
  bool exclusiveTty_ = false;
};

}  // namespace platform
