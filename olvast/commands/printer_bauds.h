#pragma once

#include <array>
#include <string_view>

namespace olvast::commands {

// The printer's serial baud rates in the order of the "Pos58 Serial Port Settings:" list; the
// position in this list is the code SetComPortCmd sends.
inline constexpr std::array<std::string_view, 8> kPrinterBauds = {
    "4800", "9600", "19200", "38400", "57600", "115200", "2400", "1200"};

// The entry selected when the main dialog opens: 19200.
inline constexpr int kInitialPrinterBaud = 2;

}  // namespace olvast::commands
