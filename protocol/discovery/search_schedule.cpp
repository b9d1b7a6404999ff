/*
 * Counts periodic search sends against the limit: with a limit of 60, the 61st call returns true
 * and resets to 0.
 */
#include "protocol/discovery/search_schedule.h"

namespace protocol::discovery {

bool CountPeriodicSend(int& periodicSends) {
  ++periodicSends;
  if (periodicSends > kMaxPeriodicSends) {
    periodicSends = 0;
    return true;
  }
  return false;
}

int& ProgramSearchCount() {
  static int count = 0;
  return count;
}

}  // namespace protocol::discovery
