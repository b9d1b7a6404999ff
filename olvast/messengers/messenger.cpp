/*
 * Provides what the port messengers share: a bounded write over the open handle, the keeping of an
 * opened handle together with its failure details, and the mapping of write outcomes to return
 * codes.
 */
#include "olvast/messengers/messenger.h"

#include <cerrno>

#include "platform/open_failure.h"
#include "platform/transfer_completion.h"

namespace olvast::messengers {

int ResultOf(platform::WriteStatus status) {
  switch (status) {
    case platform::WriteStatus::Complete:
      return kDone;
    case platform::WriteStatus::TimedOut:
      return kWriteTimedOut;
    case platform::WriteStatus::Failed:
    // A cancelled write has no messenger code of its own and is reported as a plain failure.
    case platform::WriteStatus::Cancelled:
      break;
  }
  return kFailed;
}

int Messenger::open() {
  return kFailed;
}

int Messenger::close() {
  return kFailed;
}

int Messenger::write(const std::uint8_t* data, int length) {
  if (!handle_.valid() || length < 0 || (length > 0 && data == nullptr)) {
    return kFailed;
  }
  // Done once the device has passed the bytes on to the printer: a USB printer's transfer has
  // ended, a serial line has sent them.
  const platform::WriteStatus status =
      platform::WriteAll(handle_.get(), data, static_cast<std::size_t>(length), kWriteWait,
                         platform::BoundScope::EachWait);
  if (status != platform::WriteStatus::Complete) {
    // Details are gathered only on failure. A successful write leaves any earlier details in
    // place.
    failureDetails_ = platform::WriteFailureDetails(devicePath_, handle_.get());
  }
  return ResultOf(status);
}

int Messenger::closeHandle() {
  handle_.reset();
  return kDone;
}

void Messenger::takeOpened(platform::FileHandle handle, const std::string& devicePath) {
  // errno is read first, before the moves and string work below can change it. The open that
  // produced `handle` must be the last call before this one.
  const int error = errno;
  handle_ = std::move(handle);
  devicePath_ = devicePath;
  // A valid handle clears the details of an earlier failure.
  failureDetails_ =
      handle_.valid() ? std::string() : platform::OpenFailureDetails(devicePath, error);
}

int Messenger::read(std::uint8_t*, int) {
  return kFailed;
}

int Messenger::flush() {
  return kDone;
}

}  // namespace olvast::messengers
