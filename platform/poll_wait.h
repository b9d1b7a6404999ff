#pragma once

#include <poll.h>

#include <chrono>

namespace platform {

using SteadyTime = std::chrono::steady_clock::time_point;

// The time `wait` from now; a wait too long for the clock ends at the clock's last time instead
// of wrapping into the past.
SteadyTime DeadlineAfter(std::chrono::milliseconds wait);

// Waits until `fd` reports one of `events` or `deadline` has passed, and gives poll's answer:
// 1 with `revents` set, 0 at the deadline, -1 on an error other than EINTR. An interrupted wait
// goes on towards the same deadline instead of starting over, and a wait longer than poll's int
// milliseconds is taken in pieces instead of turning into a wait without end.
int PollUntil(int fd, short events, SteadyTime deadline, short& revents);

}  // namespace platform
