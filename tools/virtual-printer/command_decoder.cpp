/*
 * Turns a channel's byte stream into lines by matching each chunk, with carried-over bytes in
 * front, against the known-command table. Walk steps through the bytes and, at each position,
 * feeds an open payload, counts upgrade data, takes an NV logo closing byte, or starts a matched
 * command. It may instead carry a cut-off command to the next chunk, or add the byte to a text,
 * line-break or unknown run that RunCollector turns into one line. StartCommand shows fixed-size
 * commands at once and opens a Payload for those followed by counted data. TakePayload fills that
 * payload and FinishPayload shows it.
 */
#include "tools/virtual-printer/command_decoder.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "tools/virtual-printer/byte_format.h"
#include "tools/virtual-printer/command_table.h"

namespace virtual_printer {
namespace {

using Bytes = std::span<const std::uint8_t>;

constexpr std::size_t kUnknownShown = 32;  // bytes of an unknown run shown in hexadecimal
constexpr std::size_t kTextShown = 240;    // bytes of a text line shown

constexpr std::uint8_t kCr = 0x0D;
constexpr std::uint8_t kLf = 0x0A;
constexpr std::uint8_t kNvLogoClose = 0x01;

// kIncomplete means the bytes up to the chunk's end could still grow into a command, so they wait
// for the next chunk instead of being shown as unknown.
enum class MatchState { kNone, kIncomplete, kComplete };

// A length of 0 stands for no complete match, so any real match, which has at least one prefix
// byte, beats the initial value.
struct Match {
  MatchState state = MatchState::kNone;
  const CommandRow* row = nullptr;
  std::size_t length = 0;  // prefix, value bytes and suffix
};

// Used only for strict rows, whose first value byte must be one of the listed choices or the row
// does not match.
bool InChoices(const CommandRow& row, std::uint8_t value) {
  return std::any_of(row.choices.begin(), row.choices.end(),
                     [value](const Choice& choice) { return choice.value == value; });
}

// The best row for the bytes at `at`: the longest complete command (the first in the table on a
// tie); otherwise whether the bytes up to the end could still become a command.
Match FindCommand(Bytes bytes, std::size_t at) {
  Match best;
  bool incomplete = false;
  const std::size_t available = bytes.size() - at;
  for (const CommandRow& row : KnownCommands()) {
    const auto& prefix = row.prefix;
    if (prefix.empty() || prefix.front() != bytes[at]) {
      continue;  // most rows differ in the first byte; this keeps a long send's decoding cheap
    }
    // Fewer bytes are left than the prefix holds, so the row is still possible if every byte
    // present agrees with the start of the prefix, as a lone last byte does with a two-byte prefix
    // that begins with it.
    if (available < prefix.size()) {
      if (std::equal(bytes.begin() + at, bytes.end(), prefix.begin())) {
        incomplete = true;
      }
      continue;
    }
    if (!std::equal(prefix.begin(), prefix.end(), bytes.begin() + at)) {
      continue;
    }
    // The value byte count depends only on the row's kind; data that follows, such as a text, is
    // not part of the match.
    const std::size_t needed = prefix.size() + ValueByteCount(row.kind);
    if (available < needed) {
      incomplete = true;
      continue;
    }
    if (row.strict && !InChoices(row, bytes[at + prefix.size()])) {
      continue;
    }
    // The suffix is optional. It is counted only when all of it has arrived; a partly arrived
    // suffix neither lengthens the match nor makes it incomplete.
    std::size_t length = needed;
    if (!row.suffix.empty() && available >= needed + row.suffix.size() &&
        std::equal(row.suffix.begin(), row.suffix.end(), bytes.begin() + at + needed)) {
      length += row.suffix.size();
    }
    // Strictly greater keeps the earlier table row when two lengths are equal.
    if (length > best.length) {
      best = {MatchState::kComplete, &row, length};
    }
  }
  // Any complete match wins over rows still waiting for bytes, so a longer command that has only
  // partly arrived is not waited for once a shorter one matches.
  if (best.row == nullptr && incomplete) {
    best.state = MatchState::kIncomplete;
  }
  return best;
}

// Bytes that begin commands. An unknown one is shown together with the byte after it.
bool IsIntroducer(std::uint8_t byte) {
  return byte == 0x10 || byte == 0x1B || byte == 0x1C || byte == 0x1D || byte == 0x1F;
}

// Three chars hold the two hex digits and the terminating null.
std::string Hex2(std::uint8_t byte) {
  char text[3];
  std::snprintf(text, sizeof text, "%02X", byte);
  return text;
}

std::string ChoiceText(const CommandRow& row, std::uint8_t value) {
  for (const Choice& choice : row.choices) {
    if (choice.value == value) {
      return std::string(choice.text);
    }
  }
  return "unlisted value " + Hex2(value);
}

std::string NvPrintMode(std::uint8_t mode) {
  static constexpr const char* kModes[] = {"normal", "double width", "double height",
                                           "double width and height"};
  // The mode is accepted as the number 0 to 3 or as the ASCII digit '0' to '3', so 0x01 and 0x31
  // both give double width.
  if (mode <= 3) {
    return kModes[mode];
  }
  if (mode >= 0x30 && mode <= 0x33) {
    return kModes[mode - 0x30];
  }
  return "mode " + Hex2(mode);
}

// The shown value of a command whose value bytes all arrived.
std::string ValueText(const CommandRow& row, Bytes value) {
  // 64 bytes outlasts every format below; the longest, a drawer pulse such as pin 5, on 255, off
  // 255, is 22 characters.
  char text[64];
  switch (row.kind) {
    case ValueKind::kChoice:
      return ChoiceText(row, value[0]);
    case ValueKind::kDecimal:
      return std::to_string(value[0]);
    case ValueKind::kHex:
      return Hex2(value[0]);
    case ValueKind::kId16:
      // The 16-bit id arrives low byte first and is shown high byte first: 34 12 gives 1234.
      return Hex2(value[1]) + Hex2(value[0]);
    case ValueKind::kIpv4:
      std::snprintf(text, sizeof text, "%u.%u.%u.%u", value[0], value[1], value[2], value[3]);
      return text;
    case ValueKind::kMac:
      std::snprintf(text, sizeof text, "%02X:%02X:%02X:%02X:%02X:%02X", value[0], value[1],
                    value[2], value[3], value[4], value[5]);
      return text;
    case ValueKind::kDrawerPulse:
      // Only the lowest bit of the first value byte picks the pin: 01 19 FA gives pin 5, on 25,
      // off 250.
      std::snprintf(text, sizeof text, "pin %s, on %u, off %u", (value[0] & 1) != 0 ? "5" : "2",
                    value[1], value[2]);
      return text;
    case ValueKind::kNvPrint:
      return "image " + std::to_string(value[0]) + ", " + NvPrintMode(value[1]);
    // A kind without a case here shows an empty value.
    default:
      return {};
  }
}

std::string NvLogoText(Bytes size) {
  // Width and height are two bytes each, low byte first: 10 00 05 00 reads as 16 x 5 bytes (128 x
  // 40 dots).
  const unsigned xBytes = size[0] | (size[1] << 8);
  const unsigned yBands = size[2] | (size[3] << 8);
  return std::to_string(xBytes) + " x " + std::to_string(yBands) + " bytes (" +
         std::to_string(xBytes * 8) + " x " + std::to_string(yBands * 8) + " dots)";
}

std::string LineBreakText(Bytes run) {
  // A run mixing CR and LF is named after its LFs alone, so 0D 0A 0D 0A gives line feed x2. A run
  // of only CRs counts them, so 0D 0D gives carriage return x2.
  const auto feeds = static_cast<std::size_t>(std::count(run.begin(), run.end(), kLf));
  const std::string name = feeds > 0 ? "line feed" : "carriage return";
  const std::size_t count = feeds > 0 ? feeds : run.size();
  return count > 1 ? name + " x" + std::to_string(count) : name;
}

std::string TextLine(Bytes run) {
  // A longer text shows its first kTextShown bytes and then its full length: a 300-byte text ends
  // with (300 bytes).
  if (run.size() <= kTextShown) {
    return "text: " + RenderText(run, false);
  }
  return "text: " + RenderText(run.first(kTextShown), false) + " ... (" +
         std::to_string(run.size()) + " bytes)";
}

// The module commands in a WiFi wrapper text: "AT+WSSSID=x\r,AT+WSKEY=y\r" holds two.
void AppendAtLines(Bytes text, std::vector<std::string>& lines) {
  // Each piece ends at a CR or at the end of the text, so a last piece without a CR is still
  // shown.
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = start;
    while (end < text.size() && text[end] != kCr) {
      ++end;
    }
    std::size_t from = start;
    // Separator commas before a piece are dropped, and a piece that is empty afterwards gives no
    // line.
    while (from < end && text[from] == ',') {
      ++from;
    }
    if (from < end) {
      lines.push_back("WiFi AT: " + RenderText(text.subspan(from, end - from), false));
    }
    // Steps past the CR that ended the piece.
    start = end + 1;
  }
}

enum class RunKind { kNone, kText, kLineBreaks, kUnknown };

// Collects consecutive bytes of one kind and emits them as one line.
class RunCollector {
 public:
  RunCollector(Bytes bytes, std::vector<std::string>& lines) : bytes_(bytes), lines_(lines) {}

  // A piece of the same kind only moves the end, so it must start where the previous one ended.
  // Walk keeps this by emitting before every command and every text-ending break.
  void Extend(RunKind kind, std::size_t at, std::size_t length) {
    if (kind != kind_) {
      Emit();
      kind_ = kind;
      start_ = at;
    }
    end_ = at + length;
  }

  // Emitting with no run open adds nothing, so Walk can call it before every command without
  // checking.
  void Emit() {
    const Bytes run = bytes_.subspan(start_, end_ - start_);
    switch (kind_) {
      case RunKind::kText:
        lines_.push_back(TextLine(run));
        break;
      case RunKind::kLineBreaks:
        lines_.push_back(LineBreakText(run));
        break;
      case RunKind::kUnknown:
        lines_.push_back("unknown: " + HexBytes(run, kUnknownShown));
        break;
      case RunKind::kNone:
        break;
    }
    // start_ and end_ keep stale values; only kind_ tells whether a run is open.
    kind_ = RunKind::kNone;
  }

  RunKind kind() const { return kind_; }

 private:
  Bytes bytes_;
  std::vector<std::string>& lines_;
  RunKind kind_ = RunKind::kNone;
  std::size_t start_ = 0;
  std::size_t end_ = 0;
};

}  // namespace

// The carried bytes go first, so a command cut at the previous chunk's end is matched whole.
// Clearing after the move leaves carry_ empty for Walk to refill.
std::vector<std::string> CommandDecoder::Decode(std::span<const std::uint8_t> chunk) {
  std::vector<std::uint8_t> bytes = std::move(carry_);
  carry_.clear();
  bytes.insert(bytes.end(), chunk.begin(), chunk.end());
  std::vector<std::string> lines;
  Walk(bytes, lines);
  return lines;
}

void CommandDecoder::Walk(std::span<const std::uint8_t> bytes, std::vector<std::string>& lines) {
  RunCollector run(bytes, lines);
  std::size_t i = 0;
  while (i < bytes.size()) {
    // An open payload takes bytes before any command matching, so command bytes inside a text stay
    // text. TakePayload never takes more than is still expected, so a command may follow in the
    // same chunk.
    if (hasPayload_) {
      i += TakePayload(bytes.subspan(i), lines);
      continue;
    }
    // Upgrade data is only counted, never decoded. The rest of this chunk and every later chunk go
    // to the count until Flush ends the mode.
    if (inUpgradeData_) {
      upgradeBytes_ += bytes.size() - i;
      break;
    }
    // The download block of the older tool closes an NV logo definition with one byte 01.
    if (std::exchange(afterNvLogo_, false) && bytes[i] == kNvLogoClose) {
      // std::exchange clears the flag at the first byte looked at, so only the byte right after
      // the logo data can close the definition. If a chunk ended with the data, the flag waits for
      // the next chunk.
      run.Emit();
      lines.push_back("NV logo definition closed (01)");
      ++i;
      continue;
    }
    const Match match = FindCommand(bytes, i);
    if (match.state == MatchState::kComplete) {
      run.Emit();
      StartCommand(*match.row, bytes.subspan(i, match.length), lines);
      i += match.length;
      continue;
    }
    // The rest of the chunk could still become a command, so it is held in carry_ for Decode to
    // put in front of the next chunk.
    if (match.state == MatchState::kIncomplete) {
      run.Emit();
      carry_.assign(bytes.begin() + i, bytes.end());
      break;
    }
    const std::uint8_t byte = bytes[i];
    if (const std::size_t length = PrintableCharLength(bytes, i); length > 0) {
      run.Extend(RunKind::kText, i, length);
      i += length;
    } else if (byte == kCr || byte == kLf) {
      if (run.kind() == RunKind::kText) {
        // The line break that ends a text line belongs to it.
        run.Emit();
        // A CR followed directly by LF is consumed as one pair, so "AB" 0D 0A gives one text line
        // and no line-break line.
        i += (byte == kCr && i + 1 < bytes.size() && bytes[i + 1] == kLf) ? 2 : 1;
      } else {
        // Breaks that do not end a text collect into one run, such as line feed x3.
        run.Extend(RunKind::kLineBreaks, i, 1);
        ++i;
      }
    } else {
      // An unknown command byte takes the byte after it along (1B 99 is one unknown command),
      // unless a known command starts there.
      const bool takeNext = IsIntroducer(byte) && i + 1 < bytes.size() &&
                            FindCommand(bytes, i + 1).state == MatchState::kNone;
      // An introducer that is the chunk's last byte has no next byte and is shown alone.
      const std::size_t length = takeNext ? 2 : 1;
      run.Extend(RunKind::kUnknown, i, length);
      i += length;
    }
  }
  // A run that reached the chunk's end is emitted here and not carried over, so a text split
  // across two reads gives two lines.
  run.Emit();
}

void CommandDecoder::StartCommand(const CommandRow& row, std::span<const std::uint8_t> header,
                                  std::vector<std::string>& lines) {
  const std::string name(row.name);
  const std::string hex = " (" + HexBytes(header) + ")";
  const Bytes value = header.subspan(row.prefix.size());
  // The number of data bytes that follow the header.
  std::size_t expected = 0;
  switch (row.kind) {
    case ValueKind::kNone:
      lines.push_back(name + hex);
      return;
    case ValueKind::kUpgrade:
      lines.push_back(name + hex);
      inUpgradeData_ = true;
      upgradeBytes_ = 0;
      return;
    case ValueKind::kText:
    case ValueKind::kWifiAt:
      // A single length byte follows the prefix, so such a text is at most 255 bytes.
      expected = value[0];
      break;
    case ValueKind::kWifiAtPair:
      // The two length bytes are added: 03 05 expects 8 bytes.
      expected = static_cast<std::size_t>(value[0]) + value[1];
      break;
    case ValueKind::kNvLogo:
      // Width bytes times height bands times 8, both read low byte first: 10 00 05 00 expects 16 x
      // 5 x 8 = 640 bytes.
      expected = static_cast<std::size_t>(value[0] | (value[1] << 8)) *
                 static_cast<std::size_t>(value[2] | (value[3] << 8)) * 8;
      break;
    default:
      lines.push_back(name + ": " + ValueText(row, value) + hex);
      return;
  }
  // The header is copied because the span points into Walk's buffer, which Decode discards when it
  // returns.
  payload_ =
      Payload{&row, std::vector<std::uint8_t>(header.begin(), header.end()), expected, 0, {}};
  hasPayload_ = true;
  // A zero length finishes at once, so an empty text is shown straight away and no payload stays
  // open.
  if (expected == 0) {
    FinishPayload(true, lines);
  }
}

std::size_t CommandDecoder::TakePayload(std::span<const std::uint8_t> bytes,
                                        std::vector<std::string>& lines) {
  // Takes at most the bytes still expected; Walk continues with the rest of the chunk.
  const std::size_t taken = std::min(bytes.size(), payload_.expected - payload_.received);
  // NV logo data is only counted, because only its size is shown.
  if (payload_.row->kind != ValueKind::kNvLogo) {
    payload_.bytes.insert(payload_.bytes.end(), bytes.begin(), bytes.begin() + taken);
  }
  payload_.received += taken;
  if (payload_.received == payload_.expected) {
    FinishPayload(true, lines);
  }
  return taken;
}

void CommandDecoder::FinishPayload(bool complete, std::vector<std::string>& lines) {
  // The payload ends here whether or not all of its bytes arrived.
  hasPayload_ = false;
  const CommandRow& row = *payload_.row;
  const std::string name(row.name);
  const std::string hex = " (" + HexBytes(payload_.header) + ")";
  const std::string missing = complete ? std::string()
                                       : " (incomplete: " + std::to_string(payload_.received) +
                                             " of " + std::to_string(payload_.expected) + " bytes)";
  const Bytes header = payload_.header;
  switch (row.kind) {
    case ValueKind::kNvLogo:
      lines.push_back(name + ": " + NvLogoText(header.subspan(row.prefix.size())) + ", " +
                      std::to_string(payload_.expected) + " data bytes" + missing);
      // Only a logo whose data all arrived lets a following 01 close the definition.
      afterNvLogo_ = complete;
      break;
    case ValueKind::kWifiAt:
    case ValueKind::kWifiAtPair: {
      const std::size_t before = lines.size();
      AppendAtLines(payload_.bytes, lines);
      // The summary line is added when the text held no AT command or was cut short, so an
      // incomplete text still shows how many bytes came.
      if (lines.size() == before || !complete) {
        lines.push_back(name + ": " + std::to_string(payload_.received) + " bytes of AT text" +
                        missing + hex);
      }
      break;
    }
    default:
      lines.push_back(name + ": " + RenderText(payload_.bytes, true) + missing + hex);
      break;
  }
  // Resetting drops the row pointer and buffers, so nothing of this payload carries into the next
  // one.
  payload_ = Payload{};
}

std::vector<std::string> CommandDecoder::EndOfSend() {
  std::vector<std::string> lines;
  if (!carry_.empty()) {
    lines.push_back("incomplete command: " + HexBytes(carry_));
    carry_.clear();
  }
  return lines;
}

std::vector<std::string> CommandDecoder::Flush() {
  // Does everything EndOfSend does, then ends every other pending state: an open payload is shown
  // as incomplete, and upgrade data as its byte count.
  std::vector<std::string> lines = EndOfSend();
  // After the channel has gone quiet, a 01 is no longer taken as the logo closer.
  afterNvLogo_ = false;
  if (hasPayload_) {
    FinishPayload(false, lines);
  }
  if (inUpgradeData_) {
    lines.push_back("upgrade data: " + std::to_string(upgradeBytes_) + " bytes");
    inUpgradeData_ = false;
    upgradeBytes_ = 0;
  }
  return lines;
}

// afterNvLogo_ is not counted, so a 01 closer that is still awaited never makes Tick flush on its
// own.
bool CommandDecoder::HasPending() const {
  return !carry_.empty() || hasPayload_ || inUpgradeData_;
}

}  // namespace virtual_printer
