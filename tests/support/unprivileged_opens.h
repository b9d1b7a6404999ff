#pragma once

namespace testsupport {

// Opens files on the calling thread as an ordinary user would, while the object lives, so a
// test run as root can show a device node the user has no permission for. Under root the
// thread's filesystem user becomes "nobody" (setfsuid), which also takes away root's right to
// open a file whatever its mode; other threads and processes keep theirs. Without root nothing
// needs to change: the test's own opens already obey the file modes.
class UnprivilegedOpens {
 public:
  UnprivilegedOpens();
  UnprivilegedOpens(const UnprivilegedOpens&) = delete;
  UnprivilegedOpens& operator=(const UnprivilegedOpens&) = delete;
  ~UnprivilegedOpens();

  // Whether opens on this thread now obey the file modes (false when the switch was refused).
  bool active() const { return active_; }

 private:
  bool switched_ = false;
  bool active_ = false;
};

}  // namespace testsupport
