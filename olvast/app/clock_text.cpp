/*
 * Formats a moment as local date and time text; a moment localtime_r cannot convert gives both
 * strings empty.
 */
#include "olvast/app/clock_text.h"

namespace olvast::app {

ClockText ClockTextAt(std::time_t moment) {
  std::tm local{};
  if (::localtime_r(&moment, &local) == nullptr) {
    return {};
  }
  char date[32] = {};
  char time[32] = {};
  std::strftime(date, sizeof date, "%Y-%m-%d", &local);
  std::strftime(time, sizeof time, "%H:%M:%S", &local);
  return {date, time};
}

}  // namespace olvast::app
