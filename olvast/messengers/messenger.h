#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "platform/device_io.h"
#include "platform/file_handle.h"

namespace olvast::messengers {

// What every messenger operation returns. Callers treat anything but kDone as failure.
inline constexpr int kDone = 0;
inline constexpr int kFailed = -1;
inline constexpr int kWriteTimedOut = 258;

// How long the device may take no data at all before a write is given up with kWriteTimedOut.
// The time starts again whenever the device takes some bytes, so a slow printer that keeps
// taking data is never cut off.
inline constexpr std::chrono::milliseconds kWriteWait{2500};

// The outcome of a bounded write as a messenger return code.
int ResultOf(platform::WriteStatus status);

// One open port of Olvast: it writes a block of bytes to the printer and, on a serial port,
// reads a reply. A messenger opens its port when it is made and closes it when it is destroyed;
// a port that cannot be opened is not reported here: the messenger exists and its writes fail.
class Messenger {
 public:
  Messenger() = default;
  Messenger(const Messenger&) = delete;
  Messenger& operator=(const Messenger&) = delete;
  virtual ~Messenger() = default;

  // The base has no port of its own: both fail.
  virtual int open();
  virtual int close();

  // Writes the whole block to the port: kDone once the device has passed every byte on to the
  // printer, kWriteTimedOut when one wait of kWriteWait passes without the device taking
  // anything (or, after the last bytes, without the printer taking them from it), kFailed when
  // the port is not open or reports an error. A negative length, or no data for a positive one,
  // writes nothing and fails. A failed write keeps why, when the driver can say, in
  // failureDetails().
  virtual int write(const std::uint8_t* data, int length);

  // Reads exactly `length` bytes of reply. The base cannot read: kFailed.
  virtual int read(std::uint8_t* buffer, int length);

  // Waits until everything written has reached the printer: kDone, or the failure that shows it
  // did not. The base's write already waits for that, so the base has nothing to wait for.
  virtual int flush();

  // Whether the port is open (its handle is valid).
  bool isOpen() const { return handle_.valid(); }

  // What the user can do about a port that would not open or a write that failed, to show beside
  // the caller's own message: for a permission refusal or a port another program holds
  // (platform::OpenFailureDetails), or a printer off line, out of paper or unplugged
  // (platform::WriteFailureDetails), the device, the reason and the fix; empty otherwise.
  const std::string& failureDetails() const { return failureDetails_; }

 protected:
  // Closes the port if it is open; always kDone.
  int closeHandle();

  // Keeps the handle an open of `devicePath` gave, noting why it failed when it is invalid
  // (errno must still hold the open's error).
  void takeOpened(platform::FileHandle handle, const std::string& devicePath);

  platform::FileHandle handle_;
  std::string devicePath_;  // the node last opened or tried
  std::string failureDetails_;
};

}  // namespace olvast::messengers
