#pragma once

#include <string>

namespace quorra {

// A message box: its caption and its text (UTF-8). Each situation has its fixed texts, some
// English and some Chinese; they do not follow the user-interface language.
struct Message {
  std::string caption;
  std::string text;

  friend bool operator==(const Message&, const Message&) = default;
};

// The captions in use. "Quorra" is the program's title.
inline constexpr const char* kTitleCaption = "Quorra";
inline constexpr const char* kLowerWarningCaption = " warning";
inline constexpr const char* kWarningCaption = "Warning";

// A port that could not be opened, or whose handle a command finds invalid.
inline constexpr const char* kPortOccupiedText = "This port is occupied or damaged";

// A port write that failed, was cut short or timed out: the setting did not reach the printer.
inline const Message kWriteFailed{kLowerWarningCaption,
                                  "Writing to the port failed, the printer did not get the data!"};

// The system has no converter for its code page, so no text can go out.
inline const Message kNoCodePage{kWarningCaption,
                                 "The text cannot be converted to the system code page!"};

// The messages of one exchange with a network printer over a new TCP connection: the checks of
// the printer IP control 1021 and the failures of the socket, the connect and the send.
struct ExchangeMessages {
  Message ipBlank;
  Message ipIncomplete;
  Message socketFailed;
  Message connectFailed;
  Message sendFailed;
};

}  // namespace quorra
