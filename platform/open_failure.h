#pragma once

#include <string>

namespace platform {

// What a user can do about a device that would not open, to show beside the program's own
// message: for a permission refusal (EACCES, EPERM) or a port another program holds (EBUSY) the
// device path, the reason and the fix; empty for every other reason, which the message covers.
std::string OpenFailureDetails(const std::string& devicePath, int error);

}  // namespace platform
