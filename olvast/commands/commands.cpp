/*
 * Each command constructor copies its sequence into the command, patching one byte where the
 * action takes a parameter.
 */
#include "olvast/commands/commands.h"

#include "olvast/commands/command_bytes.h"

namespace olvast::commands {
namespace {

constexpr std::uint8_t kRepeatOn = 0x55;
constexpr std::uint8_t kRepeatOff = 0x33;
constexpr int kFirstLogoMode = 0x30;

}  // namespace

PrintTestCmd::PrintTestCmd() {
  hold(PrintTestBytes());
}

PrintCodePageCmd::PrintCodePageCmd() {
  hold(PrintCodePageBytes());
}

OpenCashBoxCmd::OpenCashBoxCmd() {
  hold(OpenCashBoxBytes());
}

CutPaper::CutPaper() {
  hold(CutPaperBytes());
}

ClearLogoCmd::ClearLogoCmd() {
  hold(ClearLogoBytes());
}

PrintLogoCmd::PrintLogoCmd(int zoom) {
  // Zoom 2 puts 0x32 at position 10, the mode byte of FS p.
  hold(Patched(PrintLogoSequence(), kFirstLogoMode + zoom));
}

SetCodePage::SetCodePage(int code) {
  hold(Patched(SetCodePageSequence(), code));
}

SetComPortCmd::SetComPortCmd(int baudCode) {
  hold(Patched(SetComPortSequence(), baudCode));
}

RepeatPrintCmd::RepeatPrintCmd(bool flag) {
  // Either flag replaces the stored last byte; true writes 0x55, the value already stored there.
  hold(Patched(RepeatPrintSequence(), flag ? kRepeatOn : kRepeatOff));
}

}  // namespace olvast::commands
