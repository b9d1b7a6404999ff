/*
 * Supplies the main dialog's tables: which connection controls each port enables, the baud
 * captions, and the action buttons. Each action pairs a button id and caption with a function that
 * builds its command from DialogFields.
 */
#include "olvast/app/main_choices.h"

#include "olvast/commands/code_pages.h"
#include "olvast/commands/commands.h"

namespace olvast::app {
namespace {

using commands::Cmd;
using messengers::PortIndex;

// Builder for commands with fixed bytes; the dialog's values are ignored.
template <typename Command>
std::unique_ptr<Cmd> Plain(const DialogFields&) {
  return std::make_unique<Command>();
}

std::unique_ptr<Cmd> DefaultCodePage(const DialogFields& fields) {
  const auto code = commands::CodePageCode(fields.codePageIndex);
  // Index 12 falls in the group that starts at index 11 with code 16, so code 17 is sent; an index
  // outside every group gives no command.
  return code ? std::make_unique<commands::SetCodePage>(*code) : nullptr;
}

std::unique_ptr<Cmd> RepeatMode(const DialogFields& fields) {
  return std::make_unique<commands::RepeatPrintCmd>(fields.repeatFlag);
}

std::unique_ptr<Cmd> PrinterBaud(const DialogFields& fields) {
  // The list index itself is sent as the baud code.
  return std::make_unique<commands::SetComPortCmd>(fields.printerBaudIndex);
}

constexpr MainAction kActions[] = {
    {1004, "Print Test", Plain<commands::PrintTestCmd>},
    {1047, "Open Cash Box", Plain<commands::OpenCashBoxCmd>},
    {1048, "Cut Paper", Plain<commands::CutPaper>},
    {1018, "Set Default Page", DefaultCodePage},
    {1052, "Print Default Page", Plain<commands::PrintCodePageCmd>},
    {1045, "Set Repeat Mode", RepeatMode},
    {1019, "Set Baud Rate", PrinterBaud},
};

}  // namespace

std::array<std::string, messengers::kConnectionBauds.size()> ConnectionBaudTexts() {
  std::array<std::string, messengers::kConnectionBauds.size()> texts;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    texts[i] = std::to_string(messengers::kConnectionBauds[i]);
  }
  return texts;
}

ConnectionControls ControlsFor(int portIndex) {
  const auto port = static_cast<PortIndex>(portIndex);
  // Index 4 (COM1) gives the baud list and no address; index 6 (Ethernet) gives the address and no
  // baud list.
  return {port == PortIndex::Com1 || port == PortIndex::Com2, port == PortIndex::Ethernet};
}

std::span<const MainAction> MainActions() {
  return kActions;
}

}  // namespace olvast::app
