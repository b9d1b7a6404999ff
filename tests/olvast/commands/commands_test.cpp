/*
 * Checks the exact bytes and stated length of every printer command, and the mapping from code
 * page list index to code. It also checks the printer baud list, and that CmdInvoker passes bytes
 * and results between a command and a messenger. Each case builds its command afresh through a
 * stored factory, and the parameterized suite names each test after its case. RecordingMessenger
 * records writes and flushes and replays queued results.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "olvast/commands/code_pages.h"
#include "olvast/commands/commands.h"
#include "olvast/commands/printer_bauds.h"
#include "olvast/messengers/messenger.h"
#include "tests/olvast/support/recording_messenger.h"

namespace {

using olvast::commands::Cmd;
using Bytes = std::vector<std::uint8_t>;

// Copies length() bytes starting at data(), so only the first length bytes of a longer buffer
// count.
Bytes BytesOf(const Cmd& command) {
  return Bytes(command.data(), command.data() + command.length());
}

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) {
    all.insert(all.end(), part.begin(), part.end());
  }
  return all;
}

// Both ends are included: Range(0x80, 0xFF) gives 128 values.
Bytes Range(int first, int last) {
  Bytes values;
  for (int v = first; v <= last; ++v) {
    values.push_back(static_cast<std::uint8_t>(v));
  }
  return values;
}

// Five lines of forty 0x48 bytes, each ended by 0x0A: 205 bytes in all.
Bytes HLines() {
  Bytes lines;
  for (int line = 0; line < 5; ++line) {
    lines.insert(lines.end(), 40, 0x48);
    lines.push_back(0x0A);
  }
  return lines;
}

struct CommandCase {
  const char* name;
  // Stored as a factory rather than an object, so each test gets its own command.
  std::function<std::unique_ptr<Cmd>()> make;
  Bytes expected;
};

class CommandBytes : public ::testing::TestWithParam<CommandCase> {};

TEST_P(CommandBytes, AreTheWireSequence) {
  const std::unique_ptr<Cmd> command = GetParam().make();
  EXPECT_EQ(BytesOf(*command), GetParam().expected);
  // The stated length must equal the byte count, not merely cover the compared bytes.
  EXPECT_EQ(command->length(), static_cast<int>(GetParam().expected.size()));
}

template <typename Command, typename... Args>
std::function<std::unique_ptr<Cmd>()> Make(Args... args) {
  // Arguments are captured by value, so the factory still works after Make returns.
  return [=] { return std::make_unique<Command>(args...); };
}

using namespace olvast::commands;

// Each case name becomes the test's suffix, so names must stay unique and use only letters, digits
// and underscores. SetCodePageLowByteOnly shows that 0x110 sends only its low byte, 0x10.
INSTANTIATE_TEST_SUITE_P(
    EveryCommand, CommandBytes,
    ::testing::Values(
        CommandCase{"PrintTest", Make<PrintTestCmd>(),
                    Concat({{0x1B, 0x40, 0x1B, 0x55, 0x00, 0x1B, 0x33, 0x0E},
                            HLines(),
                            {0x1B, 0x40, 0x1B, 0x64, 0x06}})},
        CommandCase{"PrintCodePage", Make<PrintCodePageCmd>(),
                    Concat({{0x1B, 0x40, 0x1C, 0x2E, 0x1B, 0x21, 0x00},
                            Range(0x80, 0xFF),
                            {0x0A, 0x0A, 0x1B, 0x21, 0x30},
                            Range(0x80, 0xFF),
                            {0x0A, 0x1B, 0x40, 0x1D, 0x56, 0x41, 0x48, 0x1C, 0x26}})},
        CommandCase{"OpenCashBox", Make<OpenCashBoxCmd>(), {0x1B, 0x70, 0x00, 0x40, 0x50, 0x0D}},
        CommandCase{"CutPaper", Make<CutPaper>(), {0x1D, 0x56, 0x42, 0x18}},
        CommandCase{"ClearLogo",
                    Make<ClearLogoCmd>(),
                    {0x1C, 0x71, 0x01, 0x01, 0x00, 0x01, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0x01}},
        CommandCase{"PrintLogoNormal",
                    Make<PrintLogoCmd>(0),
                    {0x1B, 0x40, 0x1B, 0x61, 0x01, 0x1D, 0x54, 0x1C, 0x70, 0x01, 0x30, 0x1B, 0x40}},
        CommandCase{"PrintLogoDoubleWidth",
                    Make<PrintLogoCmd>(1),
                    {0x1B, 0x40, 0x1B, 0x61, 0x01, 0x1D, 0x54, 0x1C, 0x70, 0x01, 0x31, 0x1B, 0x40}},
        CommandCase{"PrintLogoDoubleHeight",
                    Make<PrintLogoCmd>(2),
                    {0x1B, 0x40, 0x1B, 0x61, 0x01, 0x1D, 0x54, 0x1C, 0x70, 0x01, 0x32, 0x1B, 0x40}},
        CommandCase{"PrintLogoDoubleSize",
                    Make<PrintLogoCmd>(3),
                    {0x1B, 0x40, 0x1B, 0x61, 0x01, 0x1D, 0x54, 0x1C, 0x70, 0x01, 0x33, 0x1B, 0x40}},
        CommandCase{
            "SetCodePageThai", Make<SetCodePage>(255), {0x1F, 0x1B, 0x1F, 0xFF, 0xFF, 0x0A, 0x0A}},
        CommandCase{"SetCodePageLowByteOnly",
                    Make<SetCodePage>(0x110),
                    {0x1F, 0x1B, 0x1F, 0xFF, 0x10, 0x0A, 0x0A}},
        CommandCase{"SetComPort19200", Make<SetComPortCmd>(2), {0x1F, 0x1B, 0x1F, 0xFD, 0x02}},
        CommandCase{"SetComPort1200", Make<SetComPortCmd>(7), {0x1F, 0x1B, 0x1F, 0xFD, 0x07}},
        CommandCase{"RepeatOn",
                    Make<RepeatPrintCmd>(true),
                    {0x1F, 0x1B, 0x1F, 0xF4, 0x11, 0x22, 0x33, 0x55}},
        CommandCase{"RepeatOff",
                    Make<RepeatPrintCmd>(false),
                    {0x1F, 0x1B, 0x1F, 0xF4, 0x11, 0x22, 0x33, 0x33}}),
    [](const ::testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.name); });

// 218 = 8 + 5 * 41 + 5 from the PrintTest parts above, and 277 = 7 + 128 + 5 + 128 + 9 from the
// PrintCodePage parts.
TEST(CommandBytes, TestPrintsHaveTheirStatedLengths) {
  EXPECT_EQ(PrintTestCmd().length(), 218);
  EXPECT_EQ(PrintCodePageCmd().length(), 277);
}

// The code of each list entry at the edges of the numbering groups.
TEST(CodePageCode, GroupEdges) {
  // Indices 0 to 10 keep their number, 11 to 20 add 5, 21 to 26 add 6, and 27 to 66 add 23. Index
  // 67 is 255, and 68 to 74 add 22.
  const std::pair<int, int> cases[] = {
      {0, 0},   {10, 10}, {11, 16},  {20, 25}, {21, 27}, {26, 32},
      {27, 50}, {66, 89}, {67, 255}, {68, 90}, {74, 96},
  };
  for (const auto& [index, code] : cases) {
    EXPECT_EQ(CodePageCode(index), code) << index;
  }
  // Indices outside 0 to kCodePageCount - 1 give no code.
  EXPECT_EQ(CodePageCode(-1), std::nullopt);
  EXPECT_EQ(CodePageCode(kCodePageCount), std::nullopt);
}

TEST(CodePageCode, EveryEntryHasItsOwnCodeAndTheGapsAreNeverSent) {
  std::set<int> codes;
  for (int index = 0; index < kCodePageCount; ++index) {
    const auto code = CodePageCode(index);
    ASSERT_TRUE(code.has_value()) << index;
    codes.insert(*code);
    // These are the codes the numbering above skips.
    EXPECT_FALSE((*code >= 11 && *code <= 15) || *code == 26 || (*code >= 33 && *code <= 49))
        << index << " -> " << *code;
  }
  // With every code in a set, a size of kCodePageCount means no two entries share a code.
  EXPECT_EQ(codes.size(), static_cast<std::size_t>(kCodePageCount));
}

TEST(PrinterBauds, CodeIsThePositionInTheList) {
  // The command sends a position in this list, so SetComPortCmd(2) picks 19200 and
  // SetComPortCmd(7) picks 1200.
  EXPECT_EQ(kPrinterBauds[kInitialPrinterBaud], "19200");
  EXPECT_EQ(kPrinterBauds[0], "4800");
  EXPECT_EQ(kPrinterBauds[7], "1200");
}

// A plain Cmd carries a request of exactly its bytes and is the buffer a reply is read into;
// the invoker passes the messenger's results up unchanged.
TEST(CmdInvoker, SendsAndReceivesThroughTheMessenger) {
  olvasttest::RecordingMessenger messenger;
  CmdInvoker invoker(messenger);
  std::uint8_t request[] = {0x10, 0x04, 0x01, 0x00};
  Cmd ask;
  ask.setData(request);
  // The buffer holds four bytes but the length is 3, so only three are written.
  ask.setLength(3);
  EXPECT_EQ(invoker.send(ask), olvast::messengers::kDone);
  ASSERT_EQ(messenger.writes.size(), 1u);
  EXPECT_EQ(messenger.writes[0], (Bytes{0x10, 0x04, 0x01}));

  // A single reply byte is queued, so the second receive finds nothing and fails.
  messenger.reply = {0x12};
  std::uint8_t byte = 0;
  Cmd reply;
  reply.setData(&byte);
  reply.setLength(1);
  EXPECT_EQ(invoker.receive(reply), olvast::messengers::kDone);
  EXPECT_EQ(byte, 0x12);
  EXPECT_EQ(invoker.receive(reply), olvast::messengers::kFailed);

  // A written command is flushed to the printer; a failed write is not.
  EXPECT_EQ(messenger.flushes, 1);
  for (const int result : {olvast::messengers::kFailed, olvast::messengers::kWriteTimedOut}) {
    // Each queued write result is returned as it is and, being a failure, adds no flush.
    messenger.writeResults.push_back(result);
    EXPECT_EQ(invoker.send(CutPaper()), result);
  }
  EXPECT_EQ(messenger.flushes, 1);
  // This time the write succeeds but the flush times out, and send returns that flush result.
  messenger.flushResult = olvast::messengers::kWriteTimedOut;
  EXPECT_EQ(invoker.send(CutPaper()), olvast::messengers::kWriteTimedOut);
  EXPECT_EQ(messenger.flushes, 2);
}

}  // namespace
