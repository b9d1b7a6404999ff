/*
 * Sends a command's bytes through a messenger and reads replies into a command's buffer.
 */
#include "olvast/commands/cmd.h"

#include "olvast/messengers/messenger.h"

namespace olvast::commands {

void Cmd::hold(std::vector<std::uint8_t> bytes) {
  held_ = std::move(bytes);
  data_ = held_.data();
  length_ = static_cast<int>(held_.size());
}

int CmdInvoker::send(const Cmd& command) {
  const int written = messenger_.write(command.data(), command.length());
  // Flush runs only after a successful write; a write error is returned as it is.
  return written == messengers::kDone ? messenger_.flush() : written;
}

int CmdInvoker::receive(Cmd& command) {
  return messenger_.read(command.data(), command.length());
}

}  // namespace olvast::commands
