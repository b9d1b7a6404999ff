/*
 * Builds the ports in member order: the directory is opened up first, then two FIFOs get exact
 * modes, then a serial virtual printer starts, whose pty the lock holder takes. Declaration order
 * makes sure heldPrinter_ exists before holder_ uses its path, and any failing step throws out of
 * the constructor.
 */
#include "tests/support/unusable_ports.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace testsupport {
namespace {

std::string MakeFifo(const std::string& path, mode_t mode) {
  // mkfifo leaves out what the umask forbids; chmod sets the mode exactly.
  if (::mkfifo(path.c_str(), 0600) != 0 || ::chmod(path.c_str(), mode) != 0) {
    throw std::runtime_error("cannot make the FIFO " + path + ": " + std::strerror(errno));
  }
  return path;
}

std::string Searchable(const std::string& directory) {
  if (::chmod(directory.c_str(), 0755) != 0) {
    throw std::runtime_error("cannot open up " + directory + ": " + std::strerror(errno));
  }
  return directory;
}

}  // namespace

UnusablePorts::UnusablePorts(const std::string& directory)
    : unreadNode_(MakeFifo(Searchable(directory) + "/lp-unread", 0600)),
      lockedNode_(MakeFifo(directory + "/lp-locked", 0)),
      heldPrinter_({"--serial"}),
      holder_(heldPrinter_.serialPath()) {}

}  // namespace testsupport
