#pragma once

#include <optional>
#include <string>

#include "olvast/commands/cmd.h"
#include "olvast/messengers/messenger_factory.h"

namespace olvast::commands {

// One action's send: a messenger for the port choice, the command written through a
// CmdInvoker, the messenger released. The messenger's result (0 when written), or none when the
// port choice gives no messenger and nothing was tried. `failureDetails`, when given, receives what
// the user can do about a port that would not open or a write that failed
// (Messenger::failureDetails).
std::optional<int> SendCommand(const messengers::PortChoice& port, const Cmd& command,
                               std::string* failureDetails = nullptr);

}  // namespace olvast::commands
