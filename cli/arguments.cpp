/*
 * Holds the helpers the commands share to read their words and finish their work. SplitWords sorts
 * the words into positional words and options, and Number and BaudOption turn option text into
 * bounded numbers, with 0 meaning refused. Deliver joins these: a dry run prints the bytes through
 * HexText, otherwise it checks the port and baud before sending. Usage and Deliver return the exit
 * status for the caller to pass on.
 */
#include "cli/arguments.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ostream>

#include "cli/port_target.h"

namespace cli {
namespace {

constexpr const char* kUsage =
    "usage: printer-setting ports [--json]\n"
    "       printer-setting send --list\n"
    "       printer-setting send SETTING VALUE (--port PORT [--baud RATE] | --dry-run)\n"
    "       printer-setting query-network --port tcp:HOST[:PORT]\n"
    "       printer-setting status --port COMn [--baud RATE]\n"
    "       printer-setting discover [--wait SECONDS] [--json]\n"
    "       printer-setting logo download PICTURE.bmp [--paper POS58|POS80] (--port PORT | "
    "--dry-run)\n"
    "       printer-setting logo print [--size normal|double-width|double-height|"
    "double-width-height] (--port PORT | --dry-run)\n"
    "       printer-setting logo clear (--port PORT | --dry-run)\n"
    "       printer-setting apply PROFILE --hosts FILE [--parallel N]\n"
    "PORT is usb, COMn, lpt1, lpt2 or tcp:HOST[:PORT] (port 9100 unless given).\n"
    "PROFILE is NAME = VALUE lines or a JSON array of {\"setting\": NAME, \"value\": VALUE}.\n"
    "Exit status: 0 when every byte went out, 1 when something did not, 2 for bad arguments.\n";

constexpr std::size_t kDefaultBaud = 9600;

}  // namespace

const char* UsageText() {
  return kUsage;
}

int Usage(std::ostream& err, const std::string& problem) {
  err << "printer-setting: " << problem << "\n" << kUsage;
  return kExitUsage;
}

Words SplitWords(const std::vector<std::string>& arguments, std::size_t from,
                 std::initializer_list<std::string_view> flags,
                 std::initializer_list<std::string_view> valued) {
  Words words;
  for (std::size_t i = from; i < arguments.size(); ++i) {
    const std::string& word = arguments[i];
    // Only a "--" prefix marks an option, so "-" and "-x" are positional words.
    if (word.rfind("--", 0) != 0) {
      words.positional.push_back(word);
    } else if (std::find(flags.begin(), flags.end(), word) != flags.end()) {
      // A repeated option keeps its last value; a flag's empty value only records that it was
      // given.
      words.options[word] = "";
    } else if (std::find(valued.begin(), valued.end(), word) != valued.end()) {
      // A valued option as the last word stops the split with an error; the words taken so far
      // stay in the result.
      if (i + 1 == arguments.size()) {
        words.error = word + " needs a value";
        return words;
      }
      // The next word is taken even if it starts with "--": "--port --baud" sets the port to
      // "--baud".
      words.options[word] = arguments[++i];
    } else {
      words.error = "unknown option " + word;
      return words;
    }
  }
  return words;
}

std::size_t Number(const std::string& text, std::size_t lowest, std::size_t highest) {
  std::size_t value = 0;
  // from_chars refuses a sign or leading blank, and the end check refuses trailing text, so
  // "9600x" gives 0. Because 0 also means refused, a range that includes 0 cannot tell a valid 0
  // apart.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < lowest ||
      value > highest) {
    return 0;
  }
  return value;
}

std::size_t BaudOption(const Words& words) {
  const auto text = words.options.find("--baud");
  // "--baud 115200" gives 115200, and "--baud 300" gives 0, which Deliver reports as a usage
  // problem.
  return text == words.options.end() ? kDefaultBaud : Number(text->second, 1200, 921600);
}

std::string HexText(const protocol::Bytes& bytes) {
  std::string text;
  // Four bytes hold two hex digits, the blank and the terminating zero.
  char byte[4];
  for (std::uint8_t value : bytes) {
    std::snprintf(byte, sizeof byte, "%02X ", value);
    text += byte;
  }
  // Drops the last trailing blank; empty input gives an empty string.
  if (!text.empty()) {
    text.pop_back();
  }
  return text;
}

int Deliver(const std::string& command, const Words& words, const protocol::Bytes& bytes,
            std::ostream& out, std::ostream& err) {
  // The dry run is checked first, so it needs no port and the port and baud are never looked at.
  if (words.Has("--dry-run")) {
    out << HexText(bytes) << "\n";
    return kExitSuccess;
  }
  const auto port = words.options.find("--port");
  if (port == words.options.end()) {
    return Usage(err, command + " needs --port PORT (or --dry-run)");
  }
  const std::size_t baud = BaudOption(words);
  if (baud == 0) {
    return Usage(err, "--baud expects a baud rate from 1200 to 921600");
  }
  const auto target = ParsePort(port->second, static_cast<int>(baud));
  if (!target) {
    return Usage(err, "\"" + port->second + "\" is not a port");
  }
  // An empty string from SendToPort means every byte went out.
  const std::string failure = SendToPort(*target, bytes);
  if (!failure.empty()) {
    err << "printer-setting: " << failure << "\n";
    return kExitFailure;
  }
  return kExitSuccess;
}

}  // namespace cli
