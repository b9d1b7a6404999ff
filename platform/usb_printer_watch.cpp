/*
 * Watches a dev root with inotify for its usb folder, and that folder for lp* nodes, and reduces
 * the events to two flags, arrived and removed. Start must come first: it opens a non-blocking
 * inotify descriptor, watches the root for the folder being created or moved in, and tries to
 * watch the folder. TakeChanges drains the waiting events and watches the folder again when it
 * reappears.
 */
#include "platform/usb_printer_watch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace platform {
namespace {

constexpr const char* kUsbFolder = "usb";
constexpr std::uint32_t kNodeEvents =
    IN_CREATE | IN_DELETE | IN_ATTRIB | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE_SELF | IN_MOVE_SELF;

bool IsPrinterNode(std::string_view name) {
  return name.starts_with("lp");
}

}  // namespace

bool UsbPrinterWatch::Start(const std::string& devRoot, int& error) {
  devRoot_ = devRoot;
  inotify_ = FileHandle(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
  if (!inotify_.valid()) {
    error = errno;
    return false;
  }
  // If the folder watch fails here, Start still succeeds; the root watch reports the folder when
  // it is created later.
  rootWatch_ =
      ::inotify_add_watch(inotify_.get(), devRoot.c_str(), IN_CREATE | IN_MOVED_TO | IN_ONLYDIR);
  if (rootWatch_ < 0) {
    error = errno;
    // Cleared so that fd() gives no descriptor and TakeChanges returns nothing after a failed
    // Start.
    inotify_.reset();
    return false;
  }
  WatchUsbFolder();
  return true;
}

bool UsbPrinterWatch::WatchUsbFolder() {
  const std::string folder = devRoot_ + "/" + kUsbFolder;
  usbWatch_ = ::inotify_add_watch(inotify_.get(), folder.c_str(), kNodeEvents | IN_ONLYDIR);
  // usbWatch_ stays negative, which TakeChanges checks before it tries again.
  if (usbWatch_ < 0) {
    return false;
  }
  // Nodes made before the watch was in place are not reported by it.
  std::error_code error;
  // On a scan error the iterator is empty, so the result is false.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (IsPrinterNode(entry.path().filename().string())) {
      return true;
    }
  }
  return false;
}

UsbPrinterWatch::Changes UsbPrinterWatch::TakeChanges() {
  Changes changes;
  if (!inotify_.valid()) {
    return changes;
  }
  alignas(inotify_event) char buffer[4096];
  for (;;) {
    // Read until the non-blocking descriptor has nothing left (-1 with EAGAIN) or read gives 0.
    const ssize_t length = ::read(inotify_.get(), buffer, sizeof buffer);
    if (length <= 0) {
      break;
    }
    for (ssize_t at = 0; at < length;) {
      inotify_event event;
      std::memcpy(&event, buffer + at, sizeof event);
      // The name follows the header and is padded with NULs up to event.len, so the view ends at
      // its first NUL.
      const std::string_view name =
          event.len > 0 ? std::string_view(buffer + at + sizeof event) : std::string_view();
      // Skips the header and the padded name to reach the next record.
      at += static_cast<ssize_t>(sizeof event + event.len);
      if (event.wd == rootWatch_) {
        // Only while the folder is unwatched. A node already inside counts as an arrival, since no
        // event is reported for it.
        if (name == kUsbFolder && usbWatch_ < 0 && WatchUsbFolder()) {
          changes.arrived = true;
        }
      } else if (event.wd == usbWatch_) {
        // The folder itself went away or its watch was dropped, so its nodes are gone too; the
        // cleared id lets the next "usb" event watch it again.
        if ((event.mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED)) != 0) {
          changes.removed = true;
          usbWatch_ = -1;
        } else if (IsPrinterNode(name)) {
          if ((event.mask & (IN_DELETE | IN_MOVED_FROM)) != 0) {
            changes.removed = true;
          } else {
            // Creation, a change of attributes and a move into the folder all count as arrivals.
            changes.arrived = true;
          }
        }
      }
    }
  }
  return changes;
}

}  // namespace platform
