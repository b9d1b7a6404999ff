/*
 * Only permission and busy errors get advice, given as the device path and the reason on two
 * lines; any other error gives an empty string.
 */
#include "platform/open_failure.h"

#include <cerrno>

namespace platform {

std::string OpenFailureDetails(const std::string& devicePath, int error) {
  const char* reason = nullptr;
  switch (error) {
    case EACCES:
    case EPERM:
      reason = "permission denied: add your user to the lp/dialout group or install the udev rule";
      break;
    case EBUSY:
      reason = "busy: another program has the port open";
      break;
    default:
      return {};
  }
  return "Device: " + devicePath + "\n" + reason;
}

}  // namespace platform
