/*
 * Emulates a printer's serial port with a pseudo-terminal whose slave path a sender can open as
 * its serial line. Open creates and unlocks the pair, keeps both ends and sets the line raw;
 * OnReadable then drains the master each time data arrives. Each chunk goes first to the channel
 * decoder and then to statusQuery_, and every status query counted in it is answered at once with
 * the configured status byte written back on the master. Before each chunk is decoded, the line
 * settings the sender chose are read back from the slave and noted whenever they change.
 */
#include "tools/virtual-printer/serial_endpoint.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tools/virtual-printer/serial_line.h"

namespace virtual_printer {
namespace {

// Upper bound for one read; the channel decoder can lower it through ReadSize.
constexpr std::size_t kReadSize = 65536;

}  // namespace

// Returns null with error set on every failure, closing the master on each failure path so no
// descriptor is left open.
std::unique_ptr<SerialEndpoint> SerialEndpoint::Open(Services& services, std::string& error) {
  // O_NOCTTY keeps the pty from becoming the controlling terminal of this process; grantpt and
  // unlockpt must succeed before the slave can be opened.
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
    error = std::string("cannot create a pty: ") + std::strerror(errno);
    if (master >= 0) {
      ::close(master);
    }
    return nullptr;
  }
  char path[256] = {};
  // ptsname_r fills the caller's buffer rather than a shared static one, and fails instead of
  // truncating a name longer than the buffer.
  if (::ptsname_r(master, path, sizeof path) != 0) {
    error = std::string("cannot name the pty: ") + std::strerror(errno);
    ::close(master);
    return nullptr;
  }
  // The slave is opened here and held for the endpoint's life, so reads on the master do not fail
  // for lack of an open slave between senders.
  const int slave = ::open(path, O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (slave < 0) {
    error = std::string("cannot open the pty slave ") + path + ": " + std::strerror(errno);
    ::close(master);
    return nullptr;
  }
  ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
  ::fcntl(master, F_SETFD, FD_CLOEXEC);
  // A raw line until the sender sets its own: no echo of the status answer, no CR/LF mapping of
  // the received bytes.
  termios settings{};
  // If the current settings cannot be read, the line keeps its defaults and no error is reported.
  if (::tcgetattr(slave, &settings) == 0) {
    ::cfmakeraw(&settings);
    ::tcsetattr(slave, TCSANOW, &settings);
  }
  // The endpoint takes both descriptors; its destructor closes them.
  return std::unique_ptr<SerialEndpoint>(new SerialEndpoint(master, slave, path, services));
}

// For a slave at /dev/pts/3 the channel is named "serial /dev/pts/3"; channel_ is built from
// slavePath_, so slavePath_ has to be initialised first. Any of the byte sequences passed to
// statusQuery_ counts as a status query.
SerialEndpoint::SerialEndpoint(int master, int slave, std::string slavePath, Services& services)
    : master_(master),
      slave_(slave),
      slavePath_(std::move(slavePath)),
      services_(services),
      channel_("serial " + slavePath_, services),
      statusQuery_({{0x10, 0x04, 0x01}, {0x1B, 0x76}}) {}

SerialEndpoint::~SerialEndpoint() {
  ::close(slave_);
  ::close(master_);
}

void SerialEndpoint::OnReadable(Clock::time_point now) {
  std::array<std::uint8_t, kReadSize> buffer;
  // A size of zero means the decoder takes nothing now; the bytes stay in the pty until a later
  // call.
  const std::size_t size = channel_.ReadSize(buffer.size());
  if (size == 0) {
    return;
  }
  const ssize_t count = ::read(master_, buffer.data(), size);
  if (count <= 0) {
    return;  // EAGAIN, or EIO while no slave is open (cannot happen: one is held here)
  }
  const std::span<const std::uint8_t> chunk(buffer.data(), static_cast<std::size_t>(count));
  // Reading the settings before the data is handed on puts a changed line setting in the log ahead
  // of the bytes sent under it.
  LogLineSettings();
  channel_.Receive(chunk, now);
  // Queries are counted only after the chunk has been passed to the channel, so each answer's note
  // follows the data that asked for it.
  const std::size_t queries = statusQuery_.Feed(chunk);
  for (std::size_t i = 0; i < queries; ++i) {
    // The status byte is read from the options for every answer.
    const std::uint8_t status = services_.options.statusByte;
    // snprintf cuts a long error text to fit the 48 bytes instead of overrunning them.
    char text[48];
    // The master is non-blocking, so a full buffer makes this write fail; that is noted and not
    // retried.
    if (::write(master_, &status, 1) == 1) {
      std::snprintf(text, sizeof text, "status query answered: %02X", status);
    } else {
      std::snprintf(text, sizeof text, "status answer failed: %s", std::strerror(errno));
    }
    channel_.Note(text);
  }
}

// The settings the sender chose for the line, read from the slave side where it set them.
void SerialEndpoint::LogLineSettings() {
  termios settings{};
  // When the settings cannot be read, nothing is noted for this chunk.
  if (::tcgetattr(slave_, &settings) != 0) {
    return;
  }
  const std::string line = DescribeSerialLine(settings);
  // Only a description that differs from the last one noted is logged, so a line that stays the
  // same is logged once.
  if (line != lastLine_) {
    lastLine_ = line;
    channel_.Note("serial line: " + line);
  }
}

}  // namespace virtual_printer
