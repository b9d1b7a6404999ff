#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/file_handle.h"

namespace platform {

// Opens a serial device raw at the given baud rate: 8 data bits, no parity, one stop bit, CTS
// output flow control, DTR dropped and RTS raised. Linux raises DTR and RTS when a tty is opened
// whatever the flow control says, so the lines are set explicitly afterwards; a pty keeps baud
// and flags but refuses the modem-line ioctls (ENOTTY), so those are best effort. An invalid
// handle means the open failed (errno tells why). The port is opened exclusively: an exclusive
// lock on the device (flock), refused with EBUSY while another program holds it, and the tty's
// exclusive mode (TIOCEXCL) while it is open.
FileHandle OpenSerialPort(const std::string& devicePath, int baud);

// Opens a parallel port node for writing.
FileHandle OpenParallelPort(const std::string& devicePath);

// Opens a USB printer node for reading and writing.
FileHandle OpenUsbPrinter(const std::string& devicePath);

// The serial line settings a tty currently holds, as read back with tcgetattr.
struct SerialLineSettings {
  int baud = 0;
  int dataBits = 0;
  bool parity = false;
  int stopBits = 0;
  bool ctsFlow = false;
};
bool ReadSerialLineSettings(int fd, SerialLineSettings& settings);

// The numeric baud rate for a Bnnnn speed constant (0 when unknown), and back.
int BaudFromSpeed(unsigned speed);
unsigned SpeedFromBaud(int baud);

// Drops what a tty received and nobody read yet. Nothing happens on other devices.
void DiscardPendingInput(int fd);

// Drops what a tty still holds to send, so that closing it does not wait (up to half a minute)
// for output a stalled printer no longer takes. Nothing happens on other devices.
void DiscardPendingOutput(int fd);

// Waits until a tty has sent everything written to it, at most `bound`; true when it has (and
// at once for other devices and for ptys, which hold no output of their own).
bool WaitUntilSent(int fd, std::chrono::milliseconds bound);

enum class WriteStatus { Complete, Failed, TimedOut, Cancelled };

// Watches a long write: told how many bytes are out after every write call, and asked again at
// least every 100 ms while the device takes nothing. Answering false stops the write
// (WriteStatus::Cancelled).
using WriteProgress = std::function<bool(std::size_t written)>;

// Writes the whole buffer, continuing after partial writes, until it is done, the device
// reports an error, or `bound` has passed. Works on blocking and non-blocking descriptors.
WriteStatus WriteAll(int fd, const std::uint8_t* data, std::size_t size,
                     std::chrono::milliseconds bound, const WriteProgress& progress = {});

// Time allowed for writing `size` bytes to a device: a fixed 5 s plus the time the bytes take
// at `bytesPerSecond`, doubled. Printers that stop taking data (paper out, cover open, no CTS)
// therefore fail the write instead of freezing the window. Tests may shorten the fixed part.
inline constexpr std::chrono::milliseconds kFixedWriteAllowance{5000};
std::chrono::milliseconds WriteBound(std::size_t size, int bytesPerSecond,
                                     std::chrono::milliseconds fixed = kFixedWriteAllowance);

}  // namespace platform
