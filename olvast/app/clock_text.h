#pragma once

#include <ctime>
#include <string>

namespace olvast::app {

// The main dialog's date and time line for a moment, in local time: "2024-03-09" and
// "07:05:09" (hours 00 to 23).
struct ClockText {
  std::string date;
  std::string time;
};
ClockText ClockTextAt(std::time_t moment);

}  // namespace olvast::app
