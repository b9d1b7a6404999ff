/*
 * Builds a messenger for the port, sends one command through a CmdInvoker, then releases the
 * messenger; with no messenger nothing is sent.
 */
#include "olvast/commands/send_command.h"

namespace olvast::commands {

std::optional<int> SendCommand(const messengers::PortChoice& port, const Cmd& command,
                               std::string* failureDetails) {
  messengers::MessengerPtr messenger = messengers::createMessenger(port);
  if (!messenger) {
    return std::nullopt;
  }
  CmdInvoker invoker(*messenger);
  const int result = invoker.send(command);
  if (failureDetails != nullptr) {
    *failureDetails = messenger->failureDetails();
  }
  // The failure details are read above, while the messenger still exists.
  messengers::releaseMessenger(std::move(messenger));
  return result;
}

}  // namespace olvast::commands
