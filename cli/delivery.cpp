/*
 * Sends or shows one printer's settings for a command, then reports the outcome as JSON, as
 * hexadecimal for a dry run, or only through the exit status.
 */
#include "cli/delivery.h"

#include <ostream>

#include "cli/port_target.h"
#include "cli/report.h"
#include "cli/usage_error.h"

namespace cli {

int Deliver(const Delivery& delivery, const std::vector<ProfileSetting>& settings,
            std::ostream& out, std::ostream& err) {
  // The report starts undelivered and without error; a dry run leaves it that way.
  PrinterReport printer{delivery.port, settings, false, std::nullopt};
  if (!delivery.dryRun) {
    // A real send without a port is a usage error, checked before parsing.
    if (delivery.port.empty()) {
      throw UsageError(delivery.command + " needs --port PORT (or --dry-run)");
    }
    const auto target = ParsePort(delivery.port, delivery.baud);
    if (!target) {
      throw UsageError("\"" + delivery.port +
                       "\" is not a port: usb, COMn, lpt1, lpt2 or tcp:HOST[:PORT] with an IPv4 "
                       "address as HOST");
    }
    // An empty failure text means the send succeeded. A failure is both recorded in the report and
    // printed to err.
    const std::string failure = SendToPort(*target, printer.Bytes());
    printer.delivered = failure.empty();
    if (!failure.empty()) {
      printer.error = FailureFrom(failure);
      err << "printer-setting: " << failure << "\n";
    }
  }
  // JSON is written for real and dry runs alike. A plain real send writes nothing to out.
  if (delivery.json) {
    WriteJson(out, SendDocument(delivery.command, delivery.dryRun, {printer}, settings.size()));
  } else if (delivery.dryRun) {
    out << HexText(printer.Bytes()) << "\n";
  }
  // The status depends only on a recorded error, so a dry run always succeeds.
  return printer.error ? kExitFailure : kExitSuccess;
}

}  // namespace cli
