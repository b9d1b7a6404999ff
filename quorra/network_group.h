#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "platform/ipv4_fields.h"
#include "quorra/outcome.h"

namespace quorra {

// The buttons of the network group, which send over a new TCP connection to the printer.
enum class NetworkButton {
  Ip = 1036,          // IP address control 1022
  SubnetMask = 1038,  // control 1024
  Gateway = 1039,     // control 1023
  Mac = 1037,         // edits 1025 to 1030
};

// The messages each exchange shows: the network group's buttons (fixed per button), the
// network query at connect time, and the deferred send of the function group and hex data.
const ExchangeMessages& MessagesFor(NetworkButton button);
const ExchangeMessages& ConnectQueryMessages();
const ExchangeMessages& DeferredSendMessages();

// Checks the printer IP control 1021: its blank or incomplete message, or nothing when all
// four fields are filled in.
std::optional<Message> CheckPrinterIp(const platform::Ipv4Fields& printerIp,
                                      const ExchangeMessages& messages);

// Sets the printer's IP address, subnet mask or gateway from its control: 1F 1B 1D s a b c d.
// Refused, and the control then emptied, when it is blank or incomplete, and for the IP address
// when it is 255.255.255.255.
Outcome NetworkAddressCommand(NetworkButton button, const platform::Ipv4Fields& value);

// Sets the printer's MAC address from the six edits: 1F 1B 18 m1 ... m6, each text read as a
// hexadecimal number. The first edit, in order, that is empty, holds three or more characters or
// holds a character that is not a hexadecimal digit refuses the command with a message naming
// its position; nothing is emptied.
Outcome MacAddressCommand(const std::array<std::u16string_view, 6>& texts);

}  // namespace quorra
