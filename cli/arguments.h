#pragma once

#include <cstddef>
#include <initializer_list>
#include <iosfwd>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/bytes.h"

namespace cli {

// Exit statuses: every byte went out; something did not go out; the arguments were wrong.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// Prints the problem and the usage; returns kExitUsage.
int Usage(std::ostream& err, const std::string& problem);

// The usage text of every command.
const char* UsageText();

// The words of the command line: positional words in order, and "--option value" pairs (or
// "--flag" alone for the names in `flags`).
struct Words {
  std::vector<std::string> positional;
  std::map<std::string, std::string> options;
  std::string error;

  bool Has(const std::string& option) const { return options.count(option) != 0; }
};

// Splits arguments[from...]; an unknown option or one without its value sets `error`.
Words SplitWords(const std::vector<std::string>& arguments, std::size_t from,
                 std::initializer_list<std::string_view> flags,
                 std::initializer_list<std::string_view> valued);

// A whole number from `lowest` to `highest`, or 0 when the text is not one.
std::size_t Number(const std::string& text, std::size_t lowest, std::size_t highest);

// The serial line speed of --baud (9600 without it); 0 when the text is not a rate from 1200 to
// 921600.
std::size_t BaudOption(const Words& words);

// The bytes in hexadecimal, two digits a byte separated by blanks: "1B 4E 04 02".
std::string HexText(const protocol::Bytes& bytes);

// The end of `send` and `logo`: with --dry-run prints the bytes in hexadecimal, otherwise sends
// them to --port (a serial port at --baud, 9600 unless given). `command` names the command in
// the usage problem. Returns the exit status.
int Deliver(const std::string& command, const Words& words, const protocol::Bytes& bytes,
            std::ostream& out, std::ostream& err);

}  // namespace cli
