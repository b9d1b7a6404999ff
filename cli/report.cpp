/*
 * Turns the per-printer outcomes of a sending command into the JSON document it prints.
 * FailureFrom splits a port function's error text into message and details. PrinterReport::Bytes
 * joins the settings' bytes in their order. SendDocument lists each printer with its settings,
 * joined bytes, delivery flag and error (through FailureJson), then adds the summary counts.
 */
#include "cli/report.h"

namespace cli {

Failure FailureFrom(const std::string& text) {
  // Only the first newline splits: "a\nb\nc" gives message "a" and details "b\nc"; text without a
  // newline is all message, with empty details.
  const auto newline = text.find('\n');
  if (newline == std::string::npos) {
    return {text, {}};
  }
  return {text.substr(0, newline), text.substr(newline + 1)};
}

protocol::Bytes PrinterReport::Bytes() const {
  protocol::Bytes bytes;
  for (const ProfileSetting& setting : settings) {
    bytes.insert(bytes.end(), setting.bytes.begin(), setting.bytes.end());
  }
  return bytes;
}

Json FailureJson(const std::optional<Failure>& failure) {
  if (!failure) {
    return nullptr;
  }
  return Json{{"message", Utf8Safe(failure->message)}, {"details", Utf8Safe(failure->details)}};
}

Json SendDocument(const std::string& command, bool dryRun,
                  const std::vector<PrinterReport>& printers, std::size_t settings) {
  Json list = Json::array();
  std::size_t delivered = 0;
  for (const PrinterReport& printer : printers) {
    Json sent = Json::array();
    for (const ProfileSetting& setting : printer.settings) {
      sent.push_back({{"setting", setting.name},
                      {"value", Utf8Safe(setting.value)},
                      {"bytes", HexText(setting.bytes)}});
    }
    list.push_back({{"port", Utf8Safe(printer.port)},
                    {"settings", std::move(sent)},
                    {"bytes", HexText(printer.Bytes())},
                    {"delivered", printer.delivered},
                    {"error", FailureJson(printer.error)}});
    delivered += printer.delivered ? 1 : 0;
  }
  // A dry run counts no failures. Otherwise every printer not delivered counts, so 5 printers with
  // 3 delivered give 2 failed.
  const std::size_t failed = dryRun ? 0 : printers.size() - delivered;
  return Json{{"command", command},
              {"dry_run", dryRun},
              {"printers", std::move(list)},
              {"summary",
               {{"printers", printers.size()},
                {"delivered", delivered},
                {"failed", failed},
                {"settings", settings}}}};
}

}  // namespace cli
