/*
 * Checks the file-independent side of printer upgrades. PlanUpgrade turns file bytes into an
 * announce and pieces, while SentBytes and PercentOf derive the amounts and percentages that go
 * with a plan. ReadUpgradeFile loads a path either as bytes or as a FileRefusal carrying the
 * caption and text to show. Font libraries go out as whole 2048-byte blocks, at most 1024 of them,
 * and printer programs go whole in one piece. File cases write into a scratch directory, and the
 * short-read case skips where its sysfs attribute is absent.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/scratch_dir.h"
#include "tests/varnex/maintenance/upgrade_test_files.h"
#include "varnex/maintenance/upgrade_file.h"
#include "varnex/maintenance/upgrade_plan.h"

namespace {

using varnex::maintenance::Bytes;
using varnex::maintenance::FileRefusal;
using varnex::maintenance::UpgradeKind;

// One row: a file size and the whole blocks its plan must hold, e.g. 5000 bytes gives 2 blocks
// (4096 bytes) and leaves a 904-byte tail unsent.
struct BlockCase {
  std::size_t fileSize;
  std::size_t blocks;
};

class FontLibraryPlan : public ::testing::TestWithParam<BlockCase> {};

// The announce, then whole 2048-byte blocks of the file in order, at most 1024; the tail and
// everything after 2 MB stay unsent.
TEST_P(FontLibraryPlan, AnnounceThenWholeBlocksInOrder) {
  const BlockCase c = GetParam();
  const Bytes file = testsupport::NumberedBytes(c.fileSize);
  const auto plan = varnex::maintenance::PlanUpgrade(UpgradeKind::FontLibrary, file);
  EXPECT_EQ(plan.announce, (Bytes{0x1F, 0x1B, 0x16, 0x08}));
  ASSERT_EQ(plan.pieces, c.blocks);
  EXPECT_EQ(plan.data.size(), c.blocks * 2048);
  // Each piece must match the file at offset i * 2048, so blocks are neither reordered nor
  // shifted.
  for (std::size_t i = 0; i < plan.pieces; ++i) {
    const auto piece = plan.Piece(i);
    ASSERT_EQ(piece.size(), 2048u) << i;
    EXPECT_TRUE(std::equal(piece.begin(), piece.end(), file.begin() + i * 2048)) << i;
  }
  // SentBytes must reach the plan's total from the size alone, without the bytes.
  EXPECT_EQ(varnex::maintenance::SentBytes(UpgradeKind::FontLibrary, c.fileSize), c.blocks * 2048);
}

// Rows cover empty, one byte short of a block, exact multiples, a partial tail and the cap: 3 MB
// still plans 1024 blocks.
INSTANTIATE_TEST_SUITE_P(Sizes, FontLibraryPlan,
                         ::testing::Values(BlockCase{0, 0}, BlockCase{2047, 0}, BlockCase{2048, 1},
                                           BlockCase{4096, 2}, BlockCase{5000, 2},
                                           BlockCase{2 * 1024 * 1024, 1024},
                                           BlockCase{3 * 1024 * 1024, 1024}),
                         [](const auto& info) { return std::to_string(info.param.fileSize); });

TEST(PrinterProgramPlan, AnnounceThenTheWholeFileInOneSend) {
  for (std::size_t size : {0u, 1u, 5000u, 3u * 1024 * 1024}) {
    const Bytes file = testsupport::NumberedBytes(size);
    const auto plan = varnex::maintenance::PlanUpgrade(UpgradeKind::PrinterProgram, file);
    EXPECT_EQ(plan.announce, (Bytes{0x1F, 0x1B, 0x16, 0x0B})) << size;
    // Even an empty file gives exactly one piece, so the announce is always followed by one send.
    ASSERT_EQ(plan.pieces, 1u) << size;
    const auto piece = plan.Piece(0);
    EXPECT_EQ(Bytes(piece.begin(), piece.end()), file) << size;
  }
}

TEST(UpgradePercent, RoundsDownAndIsFullWithoutData) {
  EXPECT_EQ(varnex::maintenance::PercentOf(0, 4096), 0);
  EXPECT_EQ(varnex::maintenance::PercentOf(2048, 4096), 50);
  // Truncates rather than rounds: 4095 of 4096 is 99, so 100 appears only once everything is sent.
  EXPECT_EQ(varnex::maintenance::PercentOf(4095, 4096), 99);
  EXPECT_EQ(varnex::maintenance::PercentOf(4096, 4096), 100);
  // With nothing to send the percentage counts as complete.
  EXPECT_EQ(varnex::maintenance::PercentOf(0, 0), 100);
}

class UpgradeFileTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const Bytes& bytes) {
    return testsupport::WriteBytes(dir.File(name), bytes);
  }

  testsupport::ScratchDir dir;
};

// The font read stops at 2 MB, all that 1024 blocks can carry, while the program read keeps all 3
// MB plus 100 bytes.
TEST_F(UpgradeFileTest, ReadsOnlyWhatIsSent) {
  const Bytes file = testsupport::NumberedBytes(3 * 1024 * 1024 + 100);
  const std::string path = Write("font.bin", file);
  const auto font = varnex::maintenance::ReadUpgradeFile(path, UpgradeKind::FontLibrary);
  ASSERT_TRUE(std::holds_alternative<Bytes>(font));
  EXPECT_EQ(std::get<Bytes>(font), Bytes(file.begin(), file.begin() + 2 * 1024 * 1024));
  const auto program = varnex::maintenance::ReadUpgradeFile(path, UpgradeKind::PrinterProgram);
  ASSERT_TRUE(std::holds_alternative<Bytes>(program));
  EXPECT_EQ(std::get<Bytes>(program), file);
}

TEST_F(UpgradeFileTest, FilesThatCannotBeOpenedAreRefusedWithTheirKindsMessage) {
  const std::string fifo = dir.File("pipe.bin");
  // The assert stops the test if the FIFO cannot be made, so later cases never open an ordinary
  // missing path by mistake.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // A missing file, a directory and a FIFO (which could block the window in its open).
  for (const std::string& path : {dir.File("missing.bin"), dir.path(), fifo}) {
    const auto font = varnex::maintenance::ReadUpgradeFile(path, UpgradeKind::FontLibrary);
    ASSERT_TRUE(std::holds_alternative<FileRefusal>(font)) << path;
    EXPECT_EQ(std::get<FileRefusal>(font).caption, "提示");
    EXPECT_EQ(std::get<FileRefusal>(font).text, "打开文件失败！");
    // The same path under the other kind gets a different caption and text: the message follows
    // the kind, not why the open failed.
    const auto program = varnex::maintenance::ReadUpgradeFile(path, UpgradeKind::PrinterProgram);
    ASSERT_TRUE(std::holds_alternative<FileRefusal>(program)) << path;
    EXPECT_EQ(std::get<FileRefusal>(program).caption, "");  // the program's name
    EXPECT_EQ(std::get<FileRefusal>(program).text, "File open failed！");
  }
}

// A sysfs attribute claims 4096 bytes and holds a few: a genuine short read.
TEST_F(UpgradeFileTest, ShortReadOfAFontLibraryIsRefused) {
  const std::filesystem::path attribute = "/sys/devices/system/cpu/online";
  std::error_code error;
  // Skips unless the attribute reports exactly 4096 bytes; checking error also covers a missing
  // attribute.
  if (std::filesystem::file_size(attribute, error) != 4096 || error) {
    GTEST_SKIP() << "no sysfs attribute of 4096 bytes here";
  }
  const auto font = varnex::maintenance::ReadUpgradeFile(attribute, UpgradeKind::FontLibrary);
  ASSERT_TRUE(std::holds_alternative<FileRefusal>(font));
  EXPECT_EQ(std::get<FileRefusal>(font).caption, "提示");
  // The short read gets its own text, distinct from the open failure's.
  EXPECT_EQ(std::get<FileRefusal>(font).text, "读取文件失败！");
}

}  // namespace
