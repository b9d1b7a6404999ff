/*
 * Builds a fake sysfs and /dev layout for one USB device under a chosen root. TreeBuilder makes
 * the directories, files, links and FIFOs. It accepts paths that already exist in the right form
 * and records each path it newly creates in the result. AddFakeUsbDevice checks the input, then
 * chains the steps with && so the first failure stops the rest and leaves its message in
 * result.error. On failure, every recorded path is removed in reverse order, while paths that
 * existed before are left in place.
 */
#include "tools/virtual-printer/fake_usb_tree.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace virtual_printer {
namespace {

namespace fs = std::filesystem;

// Builds the tree step by step and remembers what it made.
class TreeBuilder {
 public:
  explicit TreeBuilder(FakeUsbResult& result) : result_(result) {}

  // Creates the parents first, so a new directory is always recorded after its new parents and the
  // reverse-order removal empties children before parents. The parent_path() != path check ends
  // the recursion at a root, whose parent is itself.
  bool Directory(const fs::path& path) {
    std::error_code error;
    if (fs::is_directory(path, error)) {
      return true;
    }
    if (path.has_parent_path() && path.parent_path() != path && !Directory(path.parent_path())) {
      return false;
    }
    // A false from create_directory is a failure only when the directory still does not exist
    // afterwards, for example when it is missing and could not be made.
    if (!fs::create_directory(path, error) && !fs::is_directory(path)) {
      return Fail("cannot create directory " + path.string() + ": " + error.message());
    }
    Made(path);
    return true;
  }

  bool File(const fs::path& path, const std::string& content) {
    std::error_code error;
    // An existing file is overwritten but not recorded, so a rollback keeps it with its new
    // content.
    const bool existed = fs::exists(path, error);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    out.close();
    // Checked after close() so that a failed flush also counts as a write failure.
    if (!out) {
      return Fail("cannot write " + path.string());
    }
    if (!existed) {
      Made(path);
    }
    return true;
  }

  bool Link(const fs::path& path, const fs::path& target) {
    std::error_code error;
    // An existing link is kept only when it points at exactly this target. A non-link at the path
    // makes create_symlink below report an error instead.
    if (fs::is_symlink(fs::symlink_status(path, error))) {
      if (fs::read_symlink(path, error) == target) {
        return true;
      }
      return Fail("a different link is already at " + path.string());
    }
    fs::create_symlink(target, path, error);
    if (error) {
      return Fail("cannot create link " + path.string() + ": " + error.message());
    }
    Made(path);
    return true;
  }

  bool Fifo(const fs::path& path) {
    struct stat info {};
    // lstat does not follow a link, so a link at this path counts as "not a FIFO" rather than
    // being judged by its target.
    if (::lstat(path.c_str(), &info) == 0) {
      return S_ISFIFO(info.st_mode) ? true : Fail(path.string() + " exists and is not a FIFO");
    }
    // The 0666 mode is still reduced by the process umask.
    if (::mkfifo(path.c_str(), 0666) != 0) {
      return Fail("cannot create FIFO " + path.string() + ": " + std::strerror(errno));
    }
    Made(path);
    return true;
  }

 private:
  // Always returns false, so a step can both record the message and report failure in one return.
  bool Fail(const std::string& message) {
    result_.error = message;
    return false;
  }
  void Made(const fs::path& path) { result_.created.push_back(path.string()); }

  FakeUsbResult& result_;
};

std::string IdText(unsigned id) {
  char text[8];
  // Four lowercase hex digits plus a newline; only the low 16 bits are kept, so 0x416 gives
  // "0416\n". The 8-byte buffer fits those 5 characters and the NUL.
  std::snprintf(text, sizeof text, "%04x\n", id & 0xFFFFu);
  return text;
}

// Needs a dash that is neither first nor last, and no '/' or ':'. "1-2" passes; "-1", "1-" and
// "1-1:1.0" fail.
bool ValidSysName(const std::string& name) {
  const auto dash = name.find('-');
  return dash != std::string::npos && dash > 0 && dash + 1 < name.size() &&
         name.find_first_of("/:") == std::string::npos;
}

}  // namespace

FakeUsbResult AddFakeUsbDevice(const std::string& root, const FakeUsbDevice& device) {
  FakeUsbResult result;
  if (!ValidSysName(device.sysName)) {
    result.error = "a USB device name looks like 1-1, not \"" + device.sysName + "\"";
    return result;
  }
  if (device.lpNumber && *device.lpNumber < 0) {
    result.error = "a printer node number cannot be negative";
    return result;
  }
  // The bus directory is "usb" plus the text before the first dash, so "1-2" gives usb1.
  const std::string bus = "usb" + device.sysName.substr(0, device.sysName.find('-'));
  const std::string interfaceName = device.sysName + ":1.0";
  const fs::path sys = fs::path(root) / "sys";
  const fs::path deviceDir = sys / "devices" / bus / device.sysName;
  const fs::path interfaceDir = deviceDir / interfaceName;
  const fs::path busDevices = sys / "bus/usb/devices";
  // Relative to sys/bus/usb/devices, three levels up reaches sys, so the link still works if the
  // whole root is moved.
  const fs::path deviceInBus = fs::path("../../../devices") / bus / device.sysName;

  TreeBuilder tree(result);
  bool ok = tree.Directory(interfaceDir) &&
            tree.File(deviceDir / "idVendor", IdText(device.vendorId)) &&
            tree.File(deviceDir / "idProduct", IdText(device.productId)) &&
            tree.File(interfaceDir / "bInterfaceClass", "07\n") && tree.Directory(busDevices) &&
            tree.Link(busDevices / device.sysName, deviceInBus) &&
            tree.Link(busDevices / interfaceName, deviceInBus / interfaceName);
  // The printer parts are added only when every plain-device step succeeded.
  if (ok && device.lpNumber) {
    const std::string lp = "lp" + std::to_string(*device.lpNumber);
    const fs::path usbmisc = interfaceDir / "usbmisc" / lp;
    const fs::path classDir = sys / "class/usbmisc";
    const fs::path devUsb = fs::path(root) / "dev/usb";
    // The "../../" target climbs from usbmisc/lpN back to the interface directory.
    ok = tree.Directory(usbmisc) && tree.Link(usbmisc / "device", "../../") &&
         tree.Directory(classDir) &&
         tree.Link(classDir / lp, fs::path("../../devices") / bus / device.sysName / interfaceName /
                                      "usbmisc" / lp) &&
         tree.Directory(devUsb) &&
         (device.nodeTarget.empty() ? tree.Fifo(devUsb / lp)
                                    : tree.Link(devUsb / lp, device.nodeTarget));
    if (ok) {
      result.nodePath = (devUsb / lp).string();
    }
  }
  // Paths that already existed were never recorded, so only this call's new paths are removed;
  // files it rewrote keep their new content.
  if (!ok) {
    RemoveCreatedPaths(result.created);
    result.created.clear();
  }
  return result;
}

void RemoveCreatedPaths(const std::vector<std::string>& created) {
  // Reverse order removes children before their parents; errors are dropped so one failure does
  // not stop the rest.
  for (auto it = created.rbegin(); it != created.rend(); ++it) {
    std::error_code error;
    fs::remove(*it, error);  // removes files, links and empty directories only
  }
}

}  // namespace virtual_printer
