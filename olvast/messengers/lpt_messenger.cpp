/*
 * Opens a parallel port for writing through the platform layer, with the LPT name one above the
 * port index, and closes it on destruction. Writing comes from the base class.
 */
#include "olvast/messengers/lpt_messenger.h"

#include <string>

#include "platform/port_catalogue.h"

namespace olvast::messengers {

LptMessenger::LptMessenger(int port) {
  openPort(port);
}

LptMessenger::~LptMessenger() {
  close();
}

int LptMessenger::openPort(int port) {
  if (port >= 0 && port <= 2) {
    const std::string devicePath = platform::DevicePathForPort("LPT" + std::to_string(port + 1));
    takeOpened(platform::OpenParallelPort(devicePath), devicePath);
  }
  return kDone;
}

int LptMessenger::close() {
  return closeHandle();
}

}  // namespace olvast::messengers
