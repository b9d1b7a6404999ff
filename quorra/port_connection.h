#pragma once

#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/device_io.h"
#include "platform/file_handle.h"

namespace quorra {

// The port handle the window keeps open while connected to a USB, parallel or serial port.
class PortConnection {
 public:
  enum class OpenResult { Opened, NoUsbDevice, Occupied };

  // `fixedWriteAllowance` is the fixed part of every write's time bound (tests shorten it).
  explicit PortConnection(
      std::chrono::milliseconds fixedWriteAllowance = platform::kFixedWriteAllowance);

  // Opens the port the combo names (not "Ethernet"): "USB" is the first USB printer-class node
  // present; "LPT1"/"LPT2" and every other name (serial, at the baud of the baud text) go
  // through the port naming rule and the port map. A USB node that is present but cannot be
  // opened still counts as opened: the handle is then invalid, for the next handle check to
  // report. What the port received before is dropped.
  OpenResult Open(std::string_view portText, std::string_view baudText);

  // Closes the handle; there is none afterwards, not even an invalid one.
  void Close();

  bool IsOpen() const { return handle_.valid(); }
  // An open attempt failed and no handle check has reported it yet.
  bool IsInvalid() const { return invalid_; }
  // The handle check reported the invalid handle: it is none from now on.
  void ForgetInvalid() { invalid_ = false; }

  // Writes the bytes, all of them or fail: written and passed on to the printer (a serial line
  // has sent them, a USB printer's transfer has ended) within the fixed allowance plus twice the
  // transfer time at the port's speed. Failed when no handle is open. A write that fails or
  // times out drops what still waits in the driver, so that closing does not wait for it, and
  // keeps why the device failed, when its driver can say, in failureDetails().
  platform::WriteStatus Write(std::span<const std::uint8_t> bytes);

  // What the user can do about the last open or write that failed (a permission refusal, a port
  // another program holds, a printer off line or out of paper): the device and the fix; empty for
  // other reasons.
  const std::string& failureDetails() const { return failureDetails_; }

  // Bytes per second the open port carries (a serial line's baud / 10).
  int bytesPerSecond() const { return bytesPerSecond_; }

 private:
  std::chrono::milliseconds fixedWriteAllowance_;
  platform::FileHandle handle_;
  bool invalid_ = false;
  int bytesPerSecond_ = 0;
  std::string devicePath_;
  std::string failureDetails_;
};

}  // namespace quorra
