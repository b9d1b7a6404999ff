#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "olvast/messengers/messenger_factory.h"

namespace olvast::commands {
class Cmd;
}

namespace olvast::app {

// The port list of the main dialog, in PortIndex order.
inline constexpr std::array<std::string_view, messengers::kPortCount> kPortTexts = {
    "USB001", "LPT1", "LPT2", "LPT3", "COM1", "COM2", "Ethernet"};

// The connection baud list: kConnectionBauds as texts.
std::array<std::string, messengers::kConnectionBauds.size()> ConnectionBaudTexts();

// The address the IP control shows when the dialog opens: 192.168.1.101.
inline constexpr std::array<int, 4> kInitialAddress = {192, 168, 1, 101};

// Which connection controls a port choice uses: the baud list for COM1 and COM2, the address
// for Ethernet.
struct ConnectionControls {
  bool baud = false;
  bool address = false;
};
ConnectionControls ControlsFor(int portIndex);

// The values the main dialog's actions read from its controls.
struct DialogFields {
  messengers::PortChoice port;
  int codePageIndex = 0;
  bool repeatFlag = true;
  int printerBaudIndex = 0;
};

// A main-dialog button that sends one command.
struct MainAction {
  int button;
  std::string_view caption;
  // The command for the dialog's values; none when a value names no command.
  std::unique_ptr<commands::Cmd> (*build)(const DialogFields& fields);
};
std::span<const MainAction> MainActions();

// What every failed action shows.
inline constexpr const char* kCannotOpenPort = "Can not open communication port!";

}  // namespace olvast::app
