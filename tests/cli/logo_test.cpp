// printer-setting logo: the NV logo dialog's three buttons from the command line. A picture gives
// the bytes the dialog's download sends for it (the shared reader, raster and command), and they
// reach the virtual printer; a picture the dialog refuses is refused with its message.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "protocol/bytes.h"
#include "protocol/logo/logo_raster.h"
#include "protocol/logo/nv_logo_commands.h"
#include "tests/cli/cli_process.h"
#include "tests/protocol/logo/bmp_writer.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/virtual_printer_process.h"

namespace {

using clitest::HexLine;
using clitest::RunCli;
using protocol::Bytes;
using protocol::logo::LogoPaper;
using testsupport::BmpFile;
using testsupport::VirtualPrinterProcess;

// A 16 x 16 picture: a black diagonal on white and a black top row, so that every column and
// both bands differ.
BmpFile Diagonal() {
  BmpFile bmp;
  bmp.width = 16;
  bmp.height = 16;
  bmp.pixel = [](int x, int y) -> std::uint32_t { return x == y || y == 0 ? 0x000000 : 0xFFFFFF; };
  return bmp;
}

TEST(Logo, DownloadSendsTheDialogsBytesForThePicture) {
  testsupport::ScratchDir dir;
  const std::string picture = testsupport::WriteBmp(dir.File("logo.bmp"), Diagonal());
  const auto raster = protocol::logo::BuildLogoRaster(picture, LogoPaper::Pos58);
  ASSERT_TRUE(std::holds_alternative<protocol::logo::LogoRaster>(raster));
  const Bytes expected =
      protocol::logo::NvLogoDownloadCommand(std::get<protocol::logo::LogoRaster>(raster));
  // 1C 71 01, two bytes across, two bands down, 32 data bytes, a line feed.
  ASSERT_EQ(expected.size(), 40u);
  EXPECT_EQ(Bytes(expected.begin(), expected.begin() + 7),
            (Bytes{0x1C, 0x71, 0x01, 0x02, 0x00, 0x02, 0x00}));
  // Column 0: the top row and the diagonal's first dot, then nothing in the lower band.
  EXPECT_EQ(expected[7], 0x80);
  EXPECT_EQ(expected[8], 0x00);

  const auto dryRun = RunCli({"logo", "download", picture, "--dry-run"});
  EXPECT_EQ(dryRun.status, 0) << dryRun.err;
  EXPECT_EQ(dryRun.out, HexLine(expected));

  VirtualPrinterProcess printer({"--tcp", "127.0.0.112:9100"});
  const auto sent =
      RunCli({"logo", "download", picture, "--paper", "POS80", "--port", "tcp:127.0.0.112"});
  EXPECT_EQ(sent.status, 0) << sent.err;
  EXPECT_EQ(printer.WaitForBytes(expected.size()), expected);
  EXPECT_NE(printer.WaitForLog("NV logo").find("NV logo"), std::string::npos) << printer.Log();
}

TEST(Logo, PrintAndClearSendTheDialogsFixedBytes) {
  const struct {
    std::vector<std::string> words;
    Bytes bytes;
  } cases[] = {
      {{"logo", "print"},
       {0x1B, 0x40, 0x1B, 0x61, 0x01, 0x1C, 0x70, 0x01, 0x00, 0x0A, 0x0A, 0x0A, 0x1B, 0x40}},
      {{"logo", "print", "--size", "double-height"},
       {0x1B, 0x40, 0x1B, 0x61, 0x01, 0x1C, 0x70, 0x01, 0x02, 0x0A, 0x0A, 0x0A, 0x1B, 0x40}},
      {{"logo", "print", "--size", "double-width-height"},
       {0x1B, 0x40, 0x1B, 0x61, 0x01, 0x1C, 0x70, 0x01, 0x03, 0x0A, 0x0A, 0x0A, 0x1B, 0x40}},
      {{"logo", "clear"},
       {0x1C, 0x71, 0x01, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x0A}},
  };
  VirtualPrinterProcess printer({"--tcp", "127.0.0.113:9100"});
  Bytes all;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.words[1]);
    std::vector<std::string> dryRun = c.words;
    dryRun.push_back("--dry-run");
    EXPECT_EQ(RunCli(dryRun).out, HexLine(c.bytes));
    std::vector<std::string> send = c.words;
    send.insert(send.end(), {"--port", "tcp:127.0.0.113"});
    EXPECT_EQ(RunCli(send).status, 0);
    all.insert(all.end(), c.bytes.begin(), c.bytes.end());
  }
  EXPECT_EQ(printer.WaitForBytes(all.size()), all);
}

// The dialog's checks, with its messages: nothing is printed or sent, and the status is 2.
TEST(Logo, RefusesWhatTheDialogRefuses) {
  testsupport::ScratchDir dir;
  BmpFile wide;
  wide.width = 400;
  BmpFile tall;
  tall.width = 384;
  tall.height = 153;
  BmpFile fourBit;
  fourBit.bitCount = 4;
  BmpFile thirtyTwoBit;
  thirtyTwoBit.bitCount = 32;
  BmpFile notBmp;
  notBmp.type = 0x4D43;
  const struct {
    const BmpFile* bmp;
    const char* paper;
    const char* message;
  } cases[] = {
      {&wide, "POS58", "The size is too big!"},
      {&tall, "POS80", "The image exceeds the maximum height that can be received!!"},
      {&fourBit, "POS58",
       "BMP format not supported! (1-, 8- and 24-bit uncompressed BMP files are read)"},
      {&thirtyTwoBit, "POS58",
       "BMP format not supported! (1-, 8- and 24-bit uncompressed BMP files are read)"},
      {&notBmp, "POS58", "Incorrect bitmap file format!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const std::string picture = testsupport::WriteBmp(dir.File("refused.bmp"), *c.bmp);
    const auto run = RunCli({"logo", "download", picture, "--paper", c.paper, "--dry-run"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(picture + ": " + c.message), std::string::npos) << run.err;
  }
  // 400 dots fit the 80 mm paper.
  const std::string picture = testsupport::WriteBmp(dir.File("wide.bmp"), wide);
  EXPECT_EQ(RunCli({"logo", "download", picture, "--paper", "POS80", "--dry-run"}).status, 0);

  const auto missing = RunCli({"logo", "download", dir.File("none.bmp"), "--dry-run"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("Cannot read the file \"" + dir.File("none.bmp") + "\""),
            std::string::npos)
      << missing.err;
}

}  // namespace
