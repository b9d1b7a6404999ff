#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "olvast/messengers/messenger_factory.h"

namespace olvast::app {

// Printer models of the status dialog: 0 to 2 answer 10 04 01, model 3 answers 1B 76.
inline constexpr int kModelCount = 4;

// The request a model answers and the bits of its one-byte reply that mean offline.
struct StatusRequest {
  std::vector<std::uint8_t> bytes;
  std::uint8_t offlineMask = 0;
};
std::optional<StatusRequest> StatusRequestFor(int model);

enum class StatusReport {
  NotSerial,    // the port is not COM1 or COM2; nothing was opened
  NoMessenger,  // the port choice gave no messenger
  Online,
  Offline,
  Failed,  // the request or the reply failed, or the model is unknown
};

// Asks a printer on COM1 or COM2 whether it is online: sends the model's request and reads
// one byte of reply. `failureDetails`, when given, receives what the user can do about a port that
// would not open (Messenger::failureDetails).
StatusReport CheckPrinterStatus(const messengers::PortChoice& port, int model,
                                std::string* failureDetails = nullptr);

inline constexpr const char* kOnline = "PRINTER ONLINE.";
inline constexpr const char* kOffline = "PRINTER OFFLINE.";
inline constexpr const char* kSelectSerialPort = "Please select a serial port!";
inline constexpr const char* kCommunicationFailed = "Communication failed!";

}  // namespace olvast::app
