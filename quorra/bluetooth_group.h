#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ansi_code_page.h"
#include "protocol/bluetooth_commands.h"
#include "quorra/outcome.h"

namespace quorra {

// The board version list 1018 has five entries, the designations of the printer's Bluetooth
// boards. Entry 0 is the legacy board, whose commands carry no position byte; the board of
// entry 3 has its module in the second position.
inline constexpr int kBoardVersionCount = 5;
inline constexpr int kLegacyBoard = 0;
inline constexpr int kSecondPositionBoard = 3;
inline constexpr int kDefaultBoard = 1;

// The position list 1017 and the Bluetooth version list 1019 (shown for the legacy board).
inline constexpr std::array<std::string_view, 2> kPositionEntries{"BT Postion1", "BT Postion2"};
inline constexpr std::array<std::string_view, 2> kVersionEntries{"BT2.0", "BT4.0"};
inline constexpr std::size_t kDefaultVersionEntry = 1;  // "BT4.0"

// The baud list 1012: the rates every board takes, in code order; "9600" is selected at start.
std::vector<std::string_view> BluetoothBaudEntries();

// How a board version shows the module choice: the position pair 1016/1017, the version list
// 1019, and the position entry it selects.
struct BoardLayout {
  bool showPosition;
  bool showVersion;
  int positionIndex;
};
BoardLayout LayoutForBoard(int boardIndex);

// The Bluetooth choices of the window when a button is pressed: the board version entry and the
// texts the position and version lists show.
struct BluetoothTarget {
  int board = kDefaultBoard;
  std::string positionText{kPositionEntries[0]};
  std::string versionText{kVersionEntries[kDefaultVersionEntry]};
};

// The position byte: 02 when the position list shows "BT Postion2", 01 otherwise; none for the
// legacy board.
protocol::bluetooth::Position PositionOf(const BluetoothTarget& target);

// A name holds at most 20 bytes of the code page, a PIN at most 10.
inline constexpr std::size_t kMaxNameBytes = 20;
inline constexpr std::size_t kMaxPinBytes = 10;

enum class BluetoothText { Name, Pin };

// Sets the module's name or PIN: 1F 11 08 (09) [P] L, then the L bytes of the text in the system's
// code page as a second piece. An empty or over-long text is refused with its message.
Outcome BluetoothTextCommand(BluetoothText which, const BluetoothTarget& target,
                             std::u16string_view text, platform::AnsiCodePage codePage);

// The PIN and baud queries: 1F 11 0A [P] and 1F 11 0B [P].
enum class BluetoothQuery { Pin, Baud };
Bytes BluetoothQueryCommand(BluetoothQuery query, const BluetoothTarget& target);

// Sets the module's baud rate. With a position: 1F 11 0C P c, c from the module's code table
// (01 for a text the list does not offer). Legacy board: 1F 11 0C L, then the rate as text,
// followed by ",0,0" when the version list shows "BT2.0" ("9600" for a text not offered).
Outcome BluetoothBaudCommand(const BluetoothTarget& target, std::string_view baudText);

}  // namespace quorra
