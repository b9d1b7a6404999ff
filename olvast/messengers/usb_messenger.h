#pragma once

#include <mutex>
#include <string>

#include "olvast/messengers/messenger.h"

namespace olvast::messengers {

// A USB printer-class device: a node /dev/usb/lpN found through sysfs (both roots can be moved
// with PRINTER_TOOLS_SYSFS_ROOT and PRINTER_TOOLS_DEV_ROOT). Every printer-class device counts;
// with several present the last one in enumeration order is used and the others are not opened.
// One shared instance lives for the whole program and is reopened and closed as printers come
// and go. Its operations are serialised by a lock.
class UsbMessenger final : public Messenger {
 public:
  // Opens a printer at once if one is present.
  UsbMessenger();
  ~UsbMessenger() override;

  // Does nothing when a printer is open. Otherwise lists the printer interfaces present and
  // opens the last: kDone when it opened or none is present (the messenger then stays closed),
  // kFailed when the node cannot be opened.
  int open() override;
  // Closes the printer and forgets the list; kDone.
  int close() override;
  // As the base, and only while the list and the printer are both open.
  int write(const std::uint8_t* data, int length) override;
  int flush() override;

  // Whether the interface list has been taken (and not forgotten since).
  bool listed() const;
  // The node of the printer last opened or tried; empty before any.
  std::string devicePath() const;

 private:
  mutable std::mutex lock_;
  bool listed_ = false;
};

}  // namespace olvast::messengers
