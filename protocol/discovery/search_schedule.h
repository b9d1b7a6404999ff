#pragma once

#include <chrono>

namespace protocol::discovery {

// A search sends the request at once and then once a second: the timer ticks until the count
// of periodic sends passes 60, so one search sends 1 + 61 = 62 requests when nothing interrupts
// it. The count lives for the whole run of the program: neither closing the page nor a new
// search resets it, only running out does, so a search started after an interrupted one sends
// fewer periodic requests.
inline constexpr std::chrono::milliseconds kSearchPeriod{1000};
inline constexpr int kMaxPeriodicSends = 60;

// Each timer tick sends the request and counts it here, in `periodicSends` (the program-wide
// count). True when the count has passed the limit: it starts again from 0 and the timer stops.
bool CountPeriodicSend(int& periodicSends);

// The program-wide count of periodic sends.
int& ProgramSearchCount();

}  // namespace protocol::discovery
