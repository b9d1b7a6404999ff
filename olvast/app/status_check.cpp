/*
 * Checks a serial printer's status. It picks the request bytes and offline mask for the model,
 * then opens a messenger for the port. It sends the request, reads one reply byte and classifies
 * it by the mask.
 */
#include "olvast/app/status_check.h"

#include "olvast/commands/cmd.h"

namespace olvast::app {

std::optional<StatusRequest> StatusRequestFor(int model) {
  if (model >= 0 && model <= 2) {
    return StatusRequest{{0x10, 0x04, 0x01}, 0x08};  // DLE EOT 1
  }
  if (model == 3) {
    return StatusRequest{{0x1B, 0x76}, 0x0C};  // ESC v
  }
  return std::nullopt;
}

StatusReport CheckPrinterStatus(const messengers::PortChoice& port, int model,
                                std::string* failureDetails) {
  const auto kind = static_cast<messengers::PortIndex>(port.portIndex);
  // Other ports return before any messenger is created.
  if (kind != messengers::PortIndex::Com1 && kind != messengers::PortIndex::Com2) {
    return StatusReport::NotSerial;
  }
  messengers::MessengerPtr messenger = messengers::createMessenger(port);
  if (!messenger) {
    return StatusReport::NoMessenger;
  }
  // Why the port would not open, or why the request did not go out.
  const auto failed = [&messenger, failureDetails] {
    if (failureDetails != nullptr) {
      *failureDetails = messenger->failureDetails();
    }
    return StatusReport::Failed;
  };
  auto request = StatusRequestFor(model);
  if (!request) {
    return failed();
  }
  commands::CmdInvoker invoker(*messenger);
  commands::Cmd ask;
  ask.setData(request->bytes.data());
  ask.setLength(static_cast<int>(request->bytes.size()));
  std::uint8_t replyByte = 0;
  commands::Cmd reply;
  reply.setData(&replyByte);
  reply.setLength(1);
  // The reply is read only after the request was fully written and flushed.
  if (invoker.send(ask) != messengers::kDone || invoker.receive(reply) != messengers::kDone) {
    return failed();
  }
  // For models 0 to 2 the mask is 0x08: a reply of 0x12 gives Online, 0x1C gives Offline.
  return (replyByte & request->offlineMask) != 0 ? StatusReport::Offline : StatusReport::Online;
}

}  // namespace olvast::app
