/*
 * Turns a wait into a deadline on the steady clock and polls one descriptor towards it, working
 * out the time left on each pass so that interruptions and long waits keep the same end.
 */
#include "platform/poll_wait.h"

#include <cerrno>
#include <climits>

namespace platform {

SteadyTime DeadlineAfter(std::chrono::milliseconds wait) {
  const SteadyTime now = std::chrono::steady_clock::now();
  if (wait.count() <= 0) {
    return now;
  }
  // The room left before the clock's maximum is compared first, so now + wait cannot overflow.
  const auto room = std::chrono::duration_cast<std::chrono::milliseconds>(SteadyTime::max() - now);
  return wait >= room ? SteadyTime::max() : now + wait;
}

int PollUntil(int fd, short events, SteadyTime deadline, short& revents) {
  using std::chrono::milliseconds;
  revents = 0;
  for (;;) {
    const auto now = std::chrono::steady_clock::now();
    // Rounded up, so a wait never ends before the deadline because of a fraction of a millisecond.
    const auto left = std::chrono::ceil<milliseconds>(deadline - now).count();
    // Clamped to poll's int range; a deadline beyond that range loops for another slice.
    const int slice = left <= 0 ? 0 : left > INT_MAX ? INT_MAX : static_cast<int>(left);
    pollfd waitFor{fd, events, 0};
    const int ready = ::poll(&waitFor, 1, slice);
    if (ready > 0) {
      revents = waitFor.revents;
      return 1;
    }
    if (ready < 0 && errno != EINTR) {
      return -1;
    }
    if (ready == 0 && std::chrono::steady_clock::now() >= deadline) {
      return 0;
    }
  }
}

}  // namespace platform
