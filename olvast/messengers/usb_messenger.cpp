#include "olvast/messengers/usb_messenger.h"

#include "platform/usb_devices.h"

namespace olvast::messengers {

UsbMessenger::UsbMessenger() {
  open();
}

UsbMessenger::~UsbMessenger() {
  close();
}

int UsbMessenger::open() {
  const std::lock_guard<std::mutex> hold(lock_);
  if (handle_.valid()) {
    return kDone;
  }
  const auto interfaces = platform::PresentUsbPrinterInterfaces();
  listed_ = true;
  failureDetails_.clear();
  if (interfaces.empty()) {
    return kDone;
  }
  // Only the last interface ends up in use, so the earlier ones are left alone: the Linux
  // printer driver lets one program at a time hold a node open.
  const std::string devicePath = interfaces.back().devicePath;
  takeOpened(platform::OpenUsbPrinter(devicePath), devicePath);
  return handle_.valid() ? kDone : kFailed;
}

int UsbMessenger::close() {
  const std::lock_guard<std::mutex> hold(lock_);
  handle_.reset();
  listed_ = false;
  return kDone;
}

int UsbMessenger::write(const std::uint8_t* data, int length) {
  const std::lock_guard<std::mutex> hold(lock_);
  if (!listed_) {
    return kFailed;
  }
  return Messenger::write(data, length);
}

int UsbMessenger::flush() {
  const std::lock_guard<std::mutex> hold(lock_);
  return Messenger::flush();
}

bool UsbMessenger::listed() const {
  const std::lock_guard<std::mutex> hold(lock_);
  return listed_;
}

std::string UsbMessenger::devicePath() const {
  const std::lock_guard<std::mutex> hold(lock_);
  return devicePath_;
}

}  // namespace olvast::messengers
