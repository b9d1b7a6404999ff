#pragma once

#include <string>

namespace testsupport {

// Another program holding a serial port: a child process that opens the device, takes its
// exclusive lock (flock) and keeps both until the holder is destroyed. The constructor returns
// once the lock is held; it throws std::runtime_error when the child cannot take it.
class PortLockHolder {
 public:
  explicit PortLockHolder(const std::string& devicePath);
  PortLockHolder(const PortLockHolder&) = delete;
  PortLockHolder& operator=(const PortLockHolder&) = delete;
  ~PortLockHolder();

 private:
  int pid_ = -1;
};

}  // namespace testsupport
