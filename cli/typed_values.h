#pragma once

#include <string>

#include "cli/setting_catalogue.h"
#include "protocol/bluetooth_commands.h"
#include "protocol/wired_network_commands.h"

namespace cli {

// The Bluetooth module's name or PIN (UTF-8 on the command line): 1F 11 s 01 L and the L GBK
// bytes of the text, refused as the window refuses it (empty, or more than 20 GBK bytes).
Built BluetoothText(protocol::bluetooth::Command command, const std::string& text);

// One wired address typed as A.B.C.D, refused as the window refuses it: empty, incomplete (not
// four fields of 0 to 255), or 255.255.255.255 for the IP address and the gateway.
Built WiredAddress(protocol::wired::Address which, const std::string& text);

// The MAC address typed as six groups of two hexadecimal digits separated by ':', '-' or '.'.
Built WiredMac(const std::string& text);

}  // namespace cli
