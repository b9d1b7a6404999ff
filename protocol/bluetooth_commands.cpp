/*
 * Builds command frames: a fixed two-byte prefix, the command code, then an optional position byte
 * and, for HeadWith, one value byte.
 */
#include "protocol/bluetooth_commands.h"

namespace protocol::bluetooth {

Bytes Head(Command command, Position position) {
  Bytes bytes{0x1F, 0x11, static_cast<std::uint8_t>(command)};
  if (position) {
    bytes.push_back(*position);
  }
  return bytes;
}

Bytes HeadWith(Command command, Position position, std::uint8_t value) {
  Bytes bytes = Head(command, position);
  bytes.push_back(value);
  return bytes;
}

}  // namespace protocol::bluetooth
