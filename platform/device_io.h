#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/file_handle.h"

namespace platform {

// How a serial line is driven besides its speed and framing: the flow control and the two
// modem lines the program sets.
struct SerialLineControl {
  bool ctsFlow = true;             // CTS output flow control
  bool raiseDtr = false;           // DTR raised (else dropped)
  bool raiseRts = true;            // RTS raised (else dropped)
  bool clearSoftwareFlow = false;  // XON/XOFF switched off in both directions
};
// Varnex's line: CTS output flow control, DTR dropped, RTS raised.
inline constexpr SerialLineControl kCtsFlowLine{};
// Olvast's line: no hardware or software flow control, DTR and RTS raised.
inline constexpr SerialLineControl kNoFlowLine{false, true, true, true};

// Opens a serial device raw at the given baud rate: 8 data bits, no parity, one stop bit, and
// the flow control and modem lines of `line`. Linux raises DTR and RTS when a tty is opened
// whatever the flow control says, so the lines are set explicitly afterwards; a pty keeps baud
// and flags but refuses the modem-line ioctls (ENOTTY), so those are best effort. An invalid
// handle means the open failed (errno tells why). The port is opened exclusively: an exclusive
// lock on the device (flock), refused with EBUSY while another program holds it, and the tty's
// exclusive mode (TIOCEXCL) while it is open.
FileHandle OpenSerialPort(const std::string& devicePath, int baud,
                          const SerialLineControl& line = kCtsFlowLine);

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
  bool softwareFlow = false;  // XON/XOFF on in either direction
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

enum class WriteStatus { Complete, Failed, TimedOut, Cancelled };

// Watches a long write: told how many bytes are out after every write call, and asked again at
// least every 100 ms while the device takes nothing. Answering false stops the write
// (WriteStatus::Cancelled).
using WriteProgress = std::function<bool(std::size_t written)>;

// What a write's time bound limits: the whole write, or each wait for the device to take more
// (the time starts again whenever it takes some bytes).
enum class BoundScope { WholeWrite, EachWait };

// Writes the whole buffer, continuing after partial writes, then waits until the device has
// passed every byte on to the printer (WaitUntilTaken: a USB printer's transfer has ended, a
// tty has sent them); all of it until it is done, the device reports an error, or `bound` has
// passed. Bytes the device still holds after a failure are dropped (a tty would otherwise keep
// its close waiting for them). Works on blocking and non-blocking descriptors.
WriteStatus WriteAll(int fd, const std::uint8_t* data, std::size_t size,
                     std::chrono::milliseconds bound, const WriteProgress& progress = {});
// The same with the bound's scope chosen.
WriteStatus WriteAll(int fd, const std::uint8_t* data, std::size_t size,
                     std::chrono::milliseconds bound, BoundScope scope);

// Waits up to `wait` for data, then reads what is there (at most `size` bytes) without
// blocking. The count read, 0 when nothing came in time, or -1 when the read fails (errno
// tells why; a hung-up line fails).
long ReadAvailable(int fd, std::uint8_t* buffer, std::size_t size, std::chrono::milliseconds wait);

// Time allowed for writing `size` bytes to a device: a fixed 5 s plus the time the bytes take
// at `bytesPerSecond`, doubled. Printers that stop taking data (paper out, cover open, no CTS)
// therefore fail the write instead of freezing the window. Tests may shorten the fixed part.
inline constexpr std::chrono::milliseconds kFixedWriteAllowance{5000};
std::chrono::milliseconds WriteBound(std::size_t size, int bytesPerSecond,
                                     std::chrono::milliseconds fixed = kFixedWriteAllowance);

}  // namespace platform
