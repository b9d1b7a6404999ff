#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "protocol/bytes.h"
#include "protocol/choice_table.h"

namespace protocol::bluetooth {

// The commands of the printer's Bluetooth module, 1F 11 s, by their byte s.
enum class Command : std::uint8_t {
  Name = 0x08,       // then the byte length L of the name; the name follows as a second piece
  Pin = 0x09,        // then L; the PIN follows
  PinQuery = 0x0A,   // the printer's answer is not read
  BaudQuery = 0x0B,  // the printer's answer is not read
  Baud = 0x0C,       // then a baud code, or (legacy boards) L and the baud rate as text
};

// Which module of the printer a command is for: the position byte P after s, 01 or 02. Boards
// of the legacy design take no position byte (std::nullopt).
using Position = std::optional<std::uint8_t>;
inline constexpr std::uint8_t kFirstPosition = 0x01;
inline constexpr std::uint8_t kSecondPosition = 0x02;

// 1F 11 s, followed by P when there is a position.
Bytes Head(Command command, Position position);

// Head(command, position) followed by one more byte: a text length or a baud code.
Bytes HeadWith(Command command, Position position, std::uint8_t value);

// The module's baud codes by the text shown in a baud list. Codes 01 to 07 are the rates every
// board takes; 08 and 09 come last because only some boards know them.
inline constexpr std::array<Choice, 9> kBaudCodes{{
    {"9600", 0x01},
    {"19200", 0x02},
    {"38400", 0x03},
    {"57600", 0x04},
    {"115200", 0x05},
    {"460800", 0x06},
    {"921600", 0x07},
    {"230400", 0x08},
    {"1000000", 0x09},
}};
// How many of the first rows of kBaudCodes every board takes.
inline constexpr std::size_t kCommonBaudCodes = 7;

// The choices of the Bluetooth page's baud list, in order: the rates of kBaudCodes it offers.
inline constexpr std::array<std::string_view, 8> kPageBaudChoices{
    "9600", "19200", "38400", "57600", "115200", "230400", "460800", "921600"};

}  // namespace protocol::bluetooth
