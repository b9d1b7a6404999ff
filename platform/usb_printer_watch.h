#pragma once

#include <string>

#include "platform/file_handle.h"

namespace platform {

// Arrival and removal of USB printer nodes: <dev root>/usb/lp* appearing or going (inotify).
// It stands in for the device notifications of the USB printer class. When <dev root>/usb does
// not exist yet, the dev root is watched until it appears. A node whose permissions change
// counts as arriving again, since the device manager may make it writable only after it
// appeared.
class UsbPrinterWatch {
 public:
  struct Changes {
    bool arrived = false;
    bool removed = false;
  };

  // Starts watching. False when the dev root cannot be watched; `error` then holds errno.
  bool Start(const std::string& devRoot, int& error);

  // Readable (poll, a socket notifier) while changes wait to be taken; -1 before Start.
  int fd() const { return inotify_.get(); }

  // Takes every change waiting, without blocking.
  Changes TakeChanges();

 private:
  // Watches <dev root>/usb if it exists; true when a printer node is already in it.
  bool WatchUsbFolder();

  FileHandle inotify_;
  std::string devRoot_;
  int rootWatch_ = -1;
  int usbWatch_ = -1;
};

}  // namespace platform
