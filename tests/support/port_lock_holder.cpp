/*
 * Forks a child that opens the device and tries an exclusive, non-blocking flock, then reports 'y'
 * or 'n' over a close-on-exec pipe. The parent waits up to five seconds for that answer. The
 * destructor kills and reaps the child, which closes its descriptor and so releases the lock.
 */
#include "tests/support/port_lock_holder.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>

namespace testsupport {

PortLockHolder::PortLockHolder(const std::string& devicePath) {
  int ready[2];
  if (::pipe2(ready, O_CLOEXEC) != 0) {
    throw std::runtime_error("pipe failed");
  }
  pid_ = ::fork();
  if (pid_ == 0) {
    // Only async-signal-safe calls between fork and exit.
    const int fd = ::open(devicePath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    const char answer = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 'y' : 'n';
    (void)!::write(ready[1], &answer, 1);
    // Holds the lock until the parent ends it; never longer than a minute.
    for (int i = 0; i < 600; ++i) {
      ::usleep(100000);
    }
    ::_exit(0);
  }
  ::close(ready[1]);
  char answer = 'n';
  pollfd wait{ready[0], POLLIN, 0};
  // No answer within 5000 ms, or a short read, counts the same as a refusal.
  const bool answered = ::poll(&wait, 1, 5000) == 1 && ::read(ready[0], &answer, 1) == 1;
  ::close(ready[0]);
  if (pid_ < 0 || !answered || answer != 'y') {
    this->~PortLockHolder();
    throw std::runtime_error("the second process could not lock " + devicePath);
  }
}

PortLockHolder::~PortLockHolder() {
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
}

}  // namespace testsupport
