#pragma once

#include <string>

#include "tests/support/port_lock_holder.h"
#include "tests/support/virtual_printer_process.h"

namespace testsupport {

// Ports as users meet them when they cannot be used, made inside `directory` (which becomes
// searchable by an ordinary user): a FIFO nobody reads (a parallel or USB stand-in whose printer
// is off), a node nobody but root may open (open it under UnprivilegedOpens to be refused), and
// the pty of a serial printer that another program holds.
class UnusablePorts {
 public:
  explicit UnusablePorts(const std::string& directory);

  const std::string& unreadNode() const { return unreadNode_; }
  const std::string& lockedNode() const { return lockedNode_; }
  const std::string& heldSerial() const { return heldPrinter_.serialPath(); }

 private:
  std::string unreadNode_;
  std::string lockedNode_;
  VirtualPrinterProcess heldPrinter_;
  PortLockHolder holder_;
};

}  // namespace testsupport
