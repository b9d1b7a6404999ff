/*
 * Drives a serial port through the platform layer. Construction opens the port and destruction
 * closes it, and writes come from the base. A read first waits for pending output to drain, then
 * gathers the reply in bounded attempts.
 */
#include "olvast/messengers/com_messenger.h"

#include <string>

#include "platform/port_catalogue.h"
#include "platform/transfer_completion.h"

namespace olvast::messengers {

ComMessenger::ComMessenger(int port, int baud) {
  openPort(port, baud);
}

ComMessenger::~ComMessenger() {
  close();
}

int ComMessenger::openPort(int port, int baud) {
  // Only 0 and 1 are mapped, and the COM name is one above the index, so port 1 becomes COM2.
  if (port == 0 || port == 1) {
    const std::string devicePath = platform::DevicePathForPort("COM" + std::to_string(port + 1));
    takeOpened(platform::OpenSerialPort(devicePath, baud, platform::kNoFlowLine), devicePath);
  }
  return kDone;
}

int ComMessenger::close() {
  return closeHandle();
}

int ComMessenger::flush() {
  if (!handle_.valid()) {
    return kFailed;
  }
  // A serial adapter that stops taking data (no CTS, a stalled USB link) would hold a drain
  // without bound; the wait ends like a write's.
  if (platform::WaitUntilTaken(handle_.get(), kWriteWait) != platform::WriteStatus::Complete) {
    // The bytes that did not leave are discarded before the time-out is reported.
    platform::DiscardPendingOutput(handle_.get());
    return kWriteTimedOut;
  }
  return kDone;
}

int ComMessenger::read(std::uint8_t* buffer, int length) {
  if (!handle_.valid() || length < 0 || (length > 0 && buffer == nullptr)) {
    return kFailed;
  }
  // The reply is read only after the request has left the line, so the attempts wait for the reply
  // alone.
  if (const int flushed = flush(); flushed != kDone) {
    return flushed;
  }
  int received = 0;
  // Each attempt asks only for the bytes still missing, so the reads wait about 1.6 s at most (16
  // attempts of 100 ms). A zero length still makes one call before returning kDone.
  for (int attempt = 0; attempt < kReadAttempts; ++attempt) {
    const long count =
        platform::ReadAvailable(handle_.get(), buffer + received,
                                static_cast<std::size_t>(length - received), kReadAttemptWait);
    if (count < 0) {
      return kFailed;
    }
    received += static_cast<int>(count);
    if (received >= length) {
      return kDone;
    }
  }
  return kFailed;
}

}  // namespace olvast::messengers
