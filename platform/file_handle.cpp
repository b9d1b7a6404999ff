/*
 * Move assignment and the destructor both go through reset, which leaves exclusive tty mode if
 * asked, closes the descriptor once and marks the handle empty.
 */
#include "platform/file_handle.h"

#include <sys/ioctl.h>
#include <unistd.h>

namespace platform {

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
  if (this != &other) {
    reset();
    fd_ = std::exchange(other.fd_, -1);
    exclusiveTty_ = std::exchange(other.exclusiveTty_, false);
  }
  return *this;
}

FileHandle::~FileHandle() {
  reset();
}

void FileHandle::reset() {
  if (fd_ >= 0) {
    if (exclusiveTty_) {
      ::ioctl(fd_, TIOCNXCL);
    }
    ::close(fd_);
    fd_ = -1;
  }
  exclusiveTty_ = false;
}

}  // namespace platform
