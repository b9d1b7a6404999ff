/*
 * Builds the byte commands for the printer's Bluetooth module, always at the first module
 * position. The name and PIN are converted to GBK, checked against the empty and length limits,
 * and returned as a header carrying the length followed by the text. The baud rate and the fixed
 * requests each become a single header.
 */
#include "varnex/wireless/bluetooth_commands.h"

#include <algorithm>
#include <utility>

#include "platform/gbk.h"
#include "protocol/receipt_actions.h"

namespace varnex::wireless {
namespace {

namespace bt = protocol::bluetooth;

// The module on the page's printers is always the first one.
constexpr bt::Position kPosition = bt::kFirstPosition;

// Command and messages of each Bluetooth text.
struct BluetoothTextRow {
  BluetoothText which;
  bt::Command command;
  int empty_message;
  int too_long_message;
};

constexpr std::array<BluetoothTextRow, 2> kBluetoothTexts{{
    {BluetoothText::Name, bt::Command::Name, kNoBluetoothName, kBluetoothNameTooLong},
    {BluetoothText::Pin, bt::Command::Pin, kNoBluetoothPin, kBluetoothPinTooLong},
}};

}  // namespace

Outcome BluetoothTextCommand(BluetoothText which, std::u16string_view text) {
  const BluetoothTextRow& row = *std::find_if(
      kBluetoothTexts.begin(), kBluetoothTexts.end(),
      [which](const BluetoothTextRow& candidate) { return candidate.which == which; });
  // Emptiness and the 20-byte limit are judged on the GBK bytes, not on characters. Ten two-byte
  // GBK characters make 20 bytes and pass; eleven make 22 and are refused.
  Bytes gbk = platform::ToGbk(text);
  if (gbk.empty()) {
    return Outcome::Refuse(Message::FromTable(row.empty_message));
  }
  if (gbk.size() > kMaxBluetoothTextBytes) {
    return Outcome::Refuse(Message::FromTable(row.too_long_message));
  }
  return HeaderWithLengthThenText(bt::Head(row.command, kPosition), std::move(gbk));
}

std::uint8_t BluetoothBaudCode(std::string_view comboText) {
  // A combo text that is not a key of kBaudCodes gives fallback code 0x07 rather than a refusal.
  return protocol::ValueOfChoice(kBaudCodes, comboText).value_or(kBluetoothBaudFallbackCode);
}

Bytes BluetoothBaudCommand(std::string_view comboText) {
  return bt::HeadWith(bt::Command::Baud, kPosition, BluetoothBaudCode(comboText));
}

Bytes BluetoothRequestCommand(BluetoothRequest request) {
  switch (request) {
    case BluetoothRequest::PinQuery:
      return bt::Head(bt::Command::PinQuery, kPosition);
    case BluetoothRequest::BaudQuery:
      return bt::Head(bt::Command::BaudQuery, kPosition);
    case BluetoothRequest::SelfTest:
      // The self-test reuses the receipt page's self-test action bytes instead of a Bluetooth
      // header.
      return protocol::receipt::BuildFixedAction(protocol::receipt::FixedAction::SelfTestPage);
  }
  return {};  // not reached: every request has a row above
}

}  // namespace varnex::wireless
