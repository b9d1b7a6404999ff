#include "olvast/commands/send_command.h"

namespace olvast::commands {

std::optional<int> SendCommand(const messengers::PortChoice& port, const Cmd& command,
                               std::string* openFailure) {
  messengers::MessengerPtr messenger = messengers::createMessenger(port);
  if (!messenger) {
    return std::nullopt;
  }
  CmdInvoker invoker(*messenger);
  const int result = invoker.send(command);
  if (openFailure != nullptr) {
    *openFailure = messenger->openFailure();
  }
  messengers::releaseMessenger(std::move(messenger));
  return result;
}

}  // namespace olvast::commands
