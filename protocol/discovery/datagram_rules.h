#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "protocol/discovery/printer_list.h"

namespace protocol::discovery {

// The protocol's three messages exist in Chinese only and are shown in both languages.
inline constexpr std::string_view kBadChecksumMessage = "LRC错误处理";
inline constexpr std::string_view kVerifyFailedBefore = "校验失败\n打印机:";
inline constexpr std::string_view kVerifyFailedAfter = "参数设置失败";
inline constexpr std::string_view kWrongPasswordBefore = "密码错误!\n打印机:";
inline constexpr std::string_view kWrongPasswordAfter = "参数设置失败!";
// Byte 9 of a refusal, and of a set reply that reports a failed verification.
inline constexpr std::uint8_t kFailureMark = 0x81;
// The most printers the page lists. A flood of replies (a broken device, a hostile one) must not
// grow the list without end; printers beyond this are not listed.
inline constexpr std::size_t kMaxListedPrinters = 4096;

// What the discovery page does with one received datagram.
enum class Action { Ignore, AppendRow, ReplaceChosenRow, ShowMessage };

// Why a datagram is ignored.
enum class Ignored {
  No,
  TooShort,           // shorter than the 9-byte header (or a refusal without byte 9)
  DeviceIdZero,       // a request, the page's own search among them
  UnknownType,        // not 0x03, 0x10 or 0x90
  CountPastDatagram,  // count is larger than the data bytes received
  RecordOffset,       // record offset not 8, 12 or 20
  PastRecordEnd,      // record offset plus count runs past the 32-byte record
  AlreadyListed,      // a row has the same MAC text and IP text
  NoChosenRow,        // a valid set reply while no row is chosen
  BadChecksum,        // a set reply that does not verify and is no failure report
  NotARefusal,        // a 0x90 frame whose byte 9 is not 0x81
  ListFull,           // a new printer while kMaxListedPrinters rows are listed
};

struct Reaction {
  Action action = Action::Ignore;
  Ignored why = Ignored::No;
  PrinterRow row;         // the row to append, or to put in place of the chosen one
  std::size_t index = 0;  // the chosen row, for ReplaceChosenRow
  std::string message;    // ShowMessage: UTF-8
};

// Turns one received datagram into what the page must do, given its list and the row the user
// chose (if any). Nothing is read outside the datagram or written outside the record.
Reaction React(std::span<const std::uint8_t> datagram, const PrinterList& list,
               std::optional<std::size_t> chosen);

}  // namespace protocol::discovery
