#pragma once

#include <cstdint>

#include "olvast/commands/cmd.h"

namespace olvast::commands {

// The printer actions of Olvast, one class each; the bytes are in command_bytes.h.

class PrintTestCmd : public Cmd {
 public:
  PrintTestCmd();
};

class PrintCodePageCmd : public Cmd {
 public:
  PrintCodePageCmd();
};

class OpenCashBoxCmd : public Cmd {
 public:
  OpenCashBoxCmd();
};

class CutPaper : public Cmd {
 public:
  CutPaper();
};

class ClearLogoCmd : public Cmd {
 public:
  ClearLogoCmd();
};

// Prints NV image 1; zoom 0 normal, 1 double width, 2 double height, 3 double both.
class PrintLogoCmd : public Cmd {
 public:
  explicit PrintLogoCmd(int zoom);
};

// Sets the printer's default code page to `code` (see code_pages.h).
class SetCodePage : public Cmd {
 public:
  explicit SetCodePage(int code);
};

// Sets the printer's serial baud rate by its code (see printer_bauds.h).
class SetComPortCmd : public Cmd {
 public:
  explicit SetComPortCmd(int baudCode);
};

// Switches repeat printing on (flag set) or off.
class RepeatPrintCmd : public Cmd {
 public:
  explicit RepeatPrintCmd(bool flag);
};

}  // namespace olvast::commands
