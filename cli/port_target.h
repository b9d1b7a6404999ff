#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/file_handle.h"
#include "protocol/bytes.h"

namespace cli {

// Where bytes go: "usb" (the printer-class node of the first present USB device whose vendor and
// product are in the table of supported printers, as Varnex chooses it), "COMn" (serial, at
// `baud`), "lpt1"/"lpt2" (parallel) or "tcp:HOST[:PORT]" (raw TCP, port 9100 unless given; HOST is
// an IPv4 address). Port names are not case-sensitive.
struct PortTarget {
  enum class Kind { Usb, Serial, Parallel, Tcp };
  Kind kind = Kind::Tcp;
  std::string name;  // as the user wrote it, for messages
  std::uint32_t address = 0;
  std::uint16_t port = 9100;
  int baud = 9600;
};

// The target a port text names; nullopt when the text names none.
std::optional<PortTarget> ParsePort(const std::string& text, int baud);

// Sends every byte; an empty result means all went out (for TCP: acknowledged by the printer),
// otherwise the reason, naming the port (and the device and what to do about it, where known).
std::string SendToPort(const PortTarget& target, const protocol::Bytes& bytes);

// A device port (not TCP) as opened for one send.
struct OpenedDevice {
  platform::FileHandle handle;
  std::string path;  // the device node
  // How messages name the port: the port text, for USB with the printer chosen and its node,
  // e.g. "usb (VID_0416 PID_5011 at /dev/usb/lp1)".
  std::string where;
  // Non-empty when the port is not open: naming the port, the device, the reason and, for a
  // permission or busy device, what to do.
  std::string failure;
};
OpenedDevice OpenDevice(const PortTarget& target);

// Writes every byte to an open device port and waits until the device has passed them on to the
// printer, bounded by the line's speed; the failure (with why, when the driver can say), or empty.
std::string WriteToDevice(const PortTarget& target, const OpenedDevice& device,
                          const protocol::Bytes& bytes);

}  // namespace cli
