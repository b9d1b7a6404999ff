/*
 * Asks one printer for its status byte over its port. It opens the device and drops any input
 * already waiting, so an earlier byte is not taken as the answer. It then writes the query and
 * waits until the deadline for a single byte, which comes back as two uppercase hex digits; a
 * failure comes back as text instead.
 */
#include "cli/serial_status.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>

#include "platform/device_io.h"
#include "platform/poll_wait.h"

namespace cli {
namespace {

const protocol::Bytes kStatusQuery{0x10, 0x04, 0x01};
constexpr std::chrono::milliseconds kAnswerWait{2000};

}  // namespace

StatusAnswer QueryStatus(const PortTarget& target) {
  const OpenedDevice device = OpenDevice(target);
  if (!device.handle.valid()) {
    return {{}, device.failure};
  }
  const int port = device.handle.get();
  platform::DiscardPendingInput(port);
  const std::string failure = WriteToDevice(target, device, kStatusQuery);
  if (!failure.empty()) {
    return {{}, failure};
  }
  short revents = 0;
  std::uint8_t status = 0;
  if (platform::PollUntil(port, POLLIN, platform::DeadlineAfter(kAnswerWait), revents) != 1 ||
      ::read(port, &status, 1) != 1) {
    return {{}, target.name + ": the printer did not answer the status query"};
  }
  char text[4];
  std::snprintf(text, sizeof text, "%02X", status);
  return {text, {}};
}

}  // namespace cli
