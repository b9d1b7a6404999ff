// The Bluetooth, wired network and WiFi pages' checks on any texts and address fields: every
// press either refuses with a message or sends, never both.
#include <array>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_input.h"
#include "varnex/wireless/bluetooth_commands.h"
#include "varnex/wireless/wifi_commands.h"
#include "varnex/wireless/wired_network_commands.h"

namespace {

using namespace varnex::wireless;

// Aborts only when a message and sent bytes come together; an outcome with neither passes.
void Check(const Outcome& outcome) {
  if (outcome.message.has_value() && !outcome.sends.empty()) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzInput input(data, size);
  // The low bit of the first byte picks the name or the PIN text.
  const auto which = input.Byte() % 2 == 0 ? BluetoothText::Name : BluetoothText::Pin;
  // The byte modulo 3 gives kind 0, 1 or 2.
  const auto kind = static_cast<AddressKind>(input.Byte() % 3);
  const platform::Ipv4Fields address = fuzz::AddressFields(input);
  // The three station field sets are read after the wired address, in the order they are listed.
  const StationAddress station{fuzz::AddressFields(input), fuzz::AddressFields(input),
                               fuzz::AddressFields(input)};
  std::array<std::u16string, 6> macTexts;
  std::array<std::u16string_view, 6> macParts;
  // The views in macParts point into macTexts, which has to outlive the command calls below for
  // them to stay valid.
  for (std::size_t i = 0; i < macTexts.size(); ++i) {
    macTexts[i] = input.Text16();
    macParts[i] = macTexts[i];
  }
  const std::u16string text = input.Text16();
  const std::u16string key = input.Text16();
  // One 8-bit text feeds every command that takes a choice text, so baud, mode, station and access
  // point all see the same input.
  const std::string combo = input.Text();

  Check(BluetoothTextCommand(which, text));
  // Neither baud result is checked; only a crash or a sanitizer report counts for them.
  BluetoothBaudCommand(combo);
  Check(WiredAddressCommand(kind, address));
  Check(MacAddressCommand(macParts));
  Check(WifiWorkingModeCommand(combo));
  Check(WifiStationAddressCommand(combo, station));
  Check(WifiJoinNetworkCommand(text, key));
  Check(WifiAccessPointCommand(text, combo, key));
  WifiBaudCommand(combo);
  return 0;
}
