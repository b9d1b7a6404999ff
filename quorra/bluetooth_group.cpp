/*
 * Turns the window's Bluetooth choices into commands. PositionOf gives no position byte for the
 * legacy board, and every builder passes its result to the header helpers. Name and PIN are
 * converted to the code page, length-checked, and sent as a header carrying the length, followed
 * by the text as a second piece. Baud goes out as a code byte when there is a position, or as rate
 * text otherwise.
 */
#include "quorra/bluetooth_group.h"

#include <algorithm>
#include <span>

namespace quorra {
namespace {

namespace bt = protocol::bluetooth;

// The rates the baud list offers: the codes every board takes.
std::span<const protocol::Choice> OfferedBauds() {
  return std::span(bt::kBaudCodes).first(bt::kCommonBaudCodes);
}

// The texts for a text that is not offered; the code 01 is the first offered rate.
constexpr std::string_view kFallbackBaud = "9600";
constexpr std::uint8_t kFallbackBaudCode = 0x01;
constexpr std::string_view kBt20Suffix = ",0,0";

// One row per BluetoothText; BluetoothTextCommand finds its row by `which`.
struct TextRow {
  BluetoothText which;
  bt::Command command;
  std::size_t maxBytes;
  const char* emptyText;
  const char* tooLongText;
};

constexpr TextRow kTextRows[] = {
    {BluetoothText::Name, bt::Command::Name, kMaxNameBytes, "No bluetooth name entered!",
     "Bluetooth name is too long!"},
    {BluetoothText::Pin, bt::Command::Pin, kMaxPinBytes, "Please enter your password!",
     "Password too long!"},
};

Outcome HeaderThenText(bt::Command command, bt::Position position, Bytes text) {
  // The length byte is the text's byte count, which callers keep far below 256.
  Bytes header = bt::HeadWith(command, position, static_cast<std::uint8_t>(text.size()));
  return Outcome::Send({std::move(header), std::move(text)});
}

}  // namespace

std::vector<std::string_view> BluetoothBaudEntries() {
  return protocol::ChoiceTexts(OfferedBauds());
}

BoardLayout LayoutForBoard(int boardIndex) {
  if (boardIndex == kLegacyBoard) {
    // Legacy board: version list shown, no position list; the board of entry 3 hides the position
    // list but selects entry 1.
    return {false, true, 0};
  }
  if (boardIndex == kSecondPositionBoard) {
    return {false, false, 1};
  }
  return {true, false, 0};
}

bt::Position PositionOf(const BluetoothTarget& target) {
  if (target.board == kLegacyBoard) {
    return std::nullopt;
  }
  // Any text other than the second entry, an empty one included, gives the first position.
  return target.positionText == kPositionEntries[1] ? bt::kSecondPosition : bt::kFirstPosition;
}

Outcome BluetoothTextCommand(BluetoothText which, const BluetoothTarget& target,
                             std::u16string_view text, platform::AnsiCodePage codePage) {
  // Every BluetoothText value needs a row in kTextRows, since the found row is used unchecked.
  const TextRow& row = *std::find_if(std::begin(kTextRows), std::end(kTextRows),
                                     [which](const TextRow& r) { return r.which == which; });
  Bytes bytes = platform::ToAnsi(text, codePage);
  if (bytes.empty()) {
    return Outcome::Refuse({kWarningCaption, row.emptyText});
  }
  // The limit counts code-page bytes, so in code page 936 ten Chinese characters take 20 bytes and
  // just fit a name.
  if (bytes.size() > row.maxBytes) {
    return Outcome::Refuse({kWarningCaption, row.tooLongText});
  }
  return HeaderThenText(row.command, PositionOf(target), std::move(bytes));
}

Bytes BluetoothQueryCommand(BluetoothQuery query, const BluetoothTarget& target) {
  return bt::Head(query == BluetoothQuery::Pin ? bt::Command::PinQuery : bt::Command::BaudQuery,
                  PositionOf(target));
}

Outcome BluetoothBaudCommand(const BluetoothTarget& target, std::string_view baudText) {
  const auto offered = protocol::ValueOfChoice(OfferedBauds(), baudText);
  const bt::Position position = PositionOf(target);
  if (position) {
    return Outcome::Send(
        {bt::HeadWith(bt::Command::Baud, position, offered.value_or(kFallbackBaudCode))});
  }
  // Example: "9600" with "BT2.0" shown sends "9600,0,0", eight bytes, so the header's length byte
  // is 8.
  std::string text(offered ? baudText : kFallbackBaud);
  if (target.versionText == kVersionEntries[0]) {
    text += kBt20Suffix;
  }
  return HeaderThenText(bt::Command::Baud, std::nullopt, Bytes(text.begin(), text.end()));
}

}  // namespace quorra
