#include "tests/support/unprivileged_opens.h"

#include <sys/fsuid.h>
#include <unistd.h>

namespace testsupport {
namespace {

constexpr uid_t kNobody = 65534;
// setfsuid answers with the current value when given one it refuses.
constexpr uid_t kAskOnly = static_cast<uid_t>(-1);

}  // namespace

UnprivilegedOpens::UnprivilegedOpens() {
  if (::geteuid() != 0) {
    active_ = true;
    return;
  }
  ::setfsuid(kNobody);
  switched_ = static_cast<uid_t>(::setfsuid(kAskOnly)) == kNobody;
  active_ = switched_;
}

UnprivilegedOpens::~UnprivilegedOpens() {
  if (switched_) {
    ::setfsuid(0);
  }
}

}  // namespace testsupport
