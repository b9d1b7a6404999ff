#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "varnex/maintenance/upgrade_transfer.h"

namespace {

using varnex::link::SendResult;
using varnex::maintenance::Bytes;
using varnex::maintenance::UpgradeKind;

// A port that takes each send in two halves, telling the watcher after each, and answers with
// the results the test lines up (Written once they run out).
struct ScriptedPort {
  SendResult Send(std::span<const std::uint8_t> bytes, const platform::WriteProgress& watch) {
    const std::size_t index = sends.size();
    sends.emplace_back(bytes.begin(), bytes.end());
    if (!watch(bytes.size() / 2) || !watch(bytes.size())) {
      return SendResult::Cancelled;
    }
    return index < results.size() ? results[index] : SendResult::Written;
  }

  std::vector<SendResult> results;
  std::vector<Bytes> sends;
};

struct Outcome {
  varnex::maintenance::TransferEnd end;
  std::vector<std::size_t> progress;
};

Outcome Transfer(const varnex::maintenance::UpgradePlan& plan, ScriptedPort& port,
                 const std::atomic<bool>& stop) {
  Outcome run;
  run.end = varnex::maintenance::RunTransfer(
      plan,
      [&port](std::span<const std::uint8_t> bytes, const platform::WriteProgress& watch) {
        return port.Send(bytes, watch);
      },
      [&run](std::size_t written) { run.progress.push_back(written); }, stop);
  return run;
}

const auto kFourBlocks =
    varnex::maintenance::PlanUpgrade(UpgradeKind::FontLibrary, Bytes(4 * 2048 + 10, 0x42));

TEST(UpgradeTransfer, SendsAnnounceAndBlocksAndCountsTheDataAsItGoesOut) {
  ScriptedPort port;
  std::atomic<bool> stop{false};
  const Outcome run = Transfer(kFourBlocks, port, stop);
  EXPECT_EQ(run.end.result, SendResult::Written);
  EXPECT_EQ(run.end.dataWritten, 4u * 2048);
  ASSERT_EQ(port.sends.size(), 5u);
  EXPECT_EQ(port.sends[0], (Bytes{0x1F, 0x1B, 0x16, 0x08}));
  for (std::size_t i = 1; i < 5; ++i) {
    EXPECT_EQ(port.sends[i], Bytes(2048, 0x42)) << i;
  }
  // Half and all of each block as the writes report it, then the block as done; the announce
  // does not count.
  const std::vector<std::size_t> expected = {1024, 2048, 2048, 3072, 4096, 4096,
                                             5120, 6144, 6144, 7168, 8192, 8192};
  EXPECT_EQ(run.progress, expected);
}

// Nothing after a failed send is sent: the printer could not use a block after a gap.
TEST(UpgradeTransfer, StopsAtTheFirstSendThatDoesNotGoOut) {
  struct Case {
    std::size_t failing;  // index of the failing send; 0 is the announce
    SendResult result;
    std::size_t dataWritten;
  };
  const Case cases[] = {
      {0, SendResult::ConnectTimedOut, 0},
      {1, SendResult::PortLost, 0},
      {3, SendResult::PortLost, 2 * 2048},
      {4, SendResult::ConnectTimedOut, 3 * 2048},
  };
  for (const Case& c : cases) {
    ScriptedPort port;
    port.results.assign(c.failing + 1, SendResult::Written);
    port.results[c.failing] = c.result;
    std::atomic<bool> stop{false};
    const Outcome run = Transfer(kFourBlocks, port, stop);
    EXPECT_EQ(run.end.result, c.result) << c.failing;
    EXPECT_EQ(run.end.dataWritten, c.dataWritten) << c.failing;
    EXPECT_EQ(port.sends.size(), c.failing + 1) << c.failing;
    // The failing block's writes were reported before it failed; the announce counts nothing.
    if (c.failing == 0) {
      EXPECT_TRUE(run.progress.empty());
    } else {
      ASSERT_FALSE(run.progress.empty());
      EXPECT_EQ(run.progress.back(), c.dataWritten + 2048) << c.failing;
    }
  }
}

TEST(UpgradeTransfer, StopBeforeOrDuringASendEndsItCancelled) {
  ScriptedPort port;
  std::atomic<bool> stop{true};
  EXPECT_EQ(Transfer(kFourBlocks, port, stop).end.result, SendResult::Cancelled);
  EXPECT_TRUE(port.sends.empty());

  // The watcher of the second block's write sees the stop.
  ScriptedPort stopping;
  stop = false;
  varnex::maintenance::TransferEnd end = varnex::maintenance::RunTransfer(
      kFourBlocks,
      [&](std::span<const std::uint8_t> bytes, const platform::WriteProgress& watch) {
        if (stopping.sends.size() == 2) {
          stop = true;
        }
        return stopping.Send(bytes, watch);
      },
      [](std::size_t) {}, stop);
  EXPECT_EQ(end.result, SendResult::Cancelled);
  EXPECT_EQ(end.dataWritten, 2048u);
  EXPECT_EQ(stopping.sends.size(), 3u);
}

TEST(UpgradeTransfer, FontLibraryWithoutAWholeBlockSendsOnlyTheAnnounce) {
  ScriptedPort port;
  std::atomic<bool> stop{false};
  const auto plan = varnex::maintenance::PlanUpgrade(UpgradeKind::FontLibrary, Bytes(2047, 1));
  const Outcome run = Transfer(plan, port, stop);
  EXPECT_EQ(run.end.result, SendResult::Written);
  EXPECT_EQ(port.sends, (std::vector<Bytes>{{0x1F, 0x1B, 0x16, 0x08}}));
  EXPECT_TRUE(run.progress.empty());
}

}  // namespace
