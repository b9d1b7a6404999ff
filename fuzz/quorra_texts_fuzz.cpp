// Quorra's checks on any texts, list texts and address fields, and its reading of a network
// printer's answer: every press either refuses with a message or sends, never both; what it
// sends fits its length bytes.
#include <array>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_input.h"
#include "protocol/network_parameters.h"
#include "quorra/bluetooth_group.h"
#include "quorra/function_group.h"
#include "quorra/hex_text.h"
#include "quorra/network_group.h"

namespace {

using namespace quorra;

void Check(const Outcome& outcome) {
  if (outcome.IsRefused() && !outcome.pieces.empty()) {
    std::abort();
  }
}

// A header whose last byte counts the text piece after it.
void CheckCounted(const Outcome& outcome) {
  Check(outcome);
  if (outcome.pieces.size() == 2 && outcome.pieces[0].back() != outcome.pieces[1].size()) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzInput input(data, size);
  BluetoothTarget target;
  target.board = input.Byte() % (kBoardVersionCount + 1);
  target.positionText = input.Text();
  target.versionText = input.Text();
  const auto which = input.Byte() % 2 == 0 ? BluetoothText::Name : BluetoothText::Pin;
  const auto page =
      input.Byte() % 2 == 0 ? platform::AnsiCodePage::Windows1252 : platform::AnsiCodePage::Cp936;
  const auto button = static_cast<NetworkButton>(1036 + input.Byte() % 4);
  const platform::Ipv4Fields address = fuzz::AddressFields(input);
  const int function = 1040 + input.Byte() % 12;
  std::array<std::u16string, 6> macTexts;
  std::array<std::u16string_view, 6> macParts;
  for (std::size_t i = 0; i < macTexts.size(); ++i) {
    macTexts[i] = input.Text16();
    macParts[i] = macTexts[i];
  }
  const std::u16string text = input.Text16();
  const std::string list = input.Text();

  CheckCounted(BluetoothTextCommand(which, target, text, page));
  CheckCounted(BluetoothBaudCommand(target, list));
  BluetoothQueryCommand(BluetoothQuery::Pin, target);
  Check(NetworkAddressCommand(button, address));
  Check(MacAddressCommand(macParts));
  FunctionCommand(function, list);
  const Outcome hex = ParseHexText(text, page);
  Check(hex);
  if (!hex.pieces.empty() && hex.pieces[0].size() > kMaxHexBytes) {
    std::abort();
  }
  protocol::ReadNetworkAnswer(input.Rest());
  return 0;
}
