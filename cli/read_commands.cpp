// status and query-network: what a printer says about itself.
#include <ostream>

#include "cli/commands.h"
#include "cli/json_text.h"
#include "cli/network_query.h"
#include "cli/report.h"
#include "cli/serial_status.h"
#include "cli/usage_error.h"

namespace cli {
namespace {

// The reading of one printer as the JSON document of `command`: `fields` when it answered,
// else its error.
void WriteReading(std::ostream& out, const std::string& command, const std::string& port,
                  Json fields, const std::string& error) {
  // The port is user text, so it is made UTF-8 safe before going into JSON.
  Json printer{{"port", Utf8Safe(port)}};
  if (error.empty()) {
    // Reading fields are merged only on success, so a failed reading holds just the port and the
    // error.
    printer.update(fields);
  }
  // The "error" member is always written: it is built from no failure on success and from the
  // message otherwise.
  printer["error"] = FailureJson(error.empty() ? std::nullopt : std::optional(FailureFrom(error)));
  WriteJson(out, Json{{"command", command}, {"printers", Json::array({std::move(printer)})}});
}

}  // namespace

int RunStatus(const Request& request, std::ostream& out, std::ostream& err) {
  const auto target = ParsePort(request.port, request.baud);
  // Text that parses to no target, or to a target other than serial, is a usage error, not a
  // printer failure.
  if (!target || target->kind != PortTarget::Kind::Serial) {
    throw UsageError("status needs --port COMn");
  }
  const StatusAnswer answer = QueryStatus(*target);
  if (request.json) {
    // JSON output is written whether or not the printer answered; text output appears only on
    // success. Either way, an error also goes to `err`.
    WriteReading(out, "status", request.port, Json{{"status", answer.status}}, answer.error);
  } else if (answer.error.empty()) {
    out << "status " << answer.status << "\n";
  }
  if (!answer.error.empty()) {
    err << "printer-setting: " << answer.error << "\n";
    return kExitFailure;
  }
  return kExitSuccess;
}

int RunQueryNetwork(const Request& request, std::ostream& out, std::ostream& err) {
  // TCP targets do not use a baud rate, so 0 is passed.
  const auto target = ParsePort(request.port, 0);
  if (!target || target->kind != PortTarget::Kind::Tcp) {
    throw UsageError("query-network needs --port tcp:HOST[:PORT] with an IPv4 address as HOST");
  }
  const QueryAnswer answer = QueryNetwork(*target);
  if (request.json) {
    WriteReading(out, "query-network", request.port,
                 Json{{"ip", answer.ip},
                      {"mask", answer.mask},
                      {"gateway", answer.gateway},
                      {"mac", answer.mac}},
                 answer.error);
  } else if (answer.error.empty()) {
    out << "ip " << answer.ip << "\nmask " << answer.mask << "\ngateway " << answer.gateway
        << "\nmac " << answer.mac << "\n";
  }
  // A failure changes the exit status even though JSON output has already reported it.
  if (!answer.error.empty()) {
    err << "printer-setting: " << answer.error << "\n";
    return kExitFailure;
  }
  return kExitSuccess;
}

}  // namespace cli
