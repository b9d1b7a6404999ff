/*
 * Turns an upgrade file's bytes into an UpgradePlan: the announce command for the kind, the data
 * cut to SentBytes, and the piece layout that RunTransfer walks. PercentOf converts data bytes
 * written into the percentage the worker posts.
 */
#include "varnex/maintenance/upgrade_plan.h"

#include <algorithm>

namespace varnex::maintenance {

Bytes AnnounceFor(UpgradeKind kind) {
  const std::uint8_t code = kind == UpgradeKind::FontLibrary ? 0x08 : 0x0B;
  return {0x1F, 0x1B, 0x16, code};
}

std::uint64_t SentBytes(UpgradeKind kind, std::uint64_t fileSize) {
  if (kind == UpgradeKind::PrinterProgram) {
    return fileSize;
  }
  // 5000 bytes gives 2 blocks, 4096 bytes; a 3 MB file is capped at 1024 blocks, 2097152 bytes.
  return std::min<std::uint64_t>(fileSize / kFontBlockSize, kMaxFontBlocks) * kFontBlockSize;
}

UpgradePlan PlanUpgrade(UpgradeKind kind, Bytes file) {
  UpgradePlan plan;
  plan.announce = AnnounceFor(kind);
  // This only ever shrinks the data, since SentBytes never exceeds the size.
  file.resize(static_cast<std::size_t>(SentBytes(kind, file.size())));
  plan.data = std::move(file);
  if (kind == UpgradeKind::PrinterProgram) {
    plan.pieceSize = plan.data.size();
    plan.pieces = 1;
  } else {
    plan.pieceSize = kFontBlockSize;
    // The division is exact because the data is whole blocks. A font file under 2048 bytes gives
    // zero pieces, so only the announce is sent.
    plan.pieces = plan.data.size() / kFontBlockSize;
  }
  return plan;
}

int PercentOf(std::size_t written, std::size_t total) {
  if (total == 0) {
    return 100;
  }
  // Writes beyond the total are capped at the total; for example, 1000 of 4096 bytes gives 24.
  return static_cast<int>(std::min(written, total) * 100 / total);
}

}  // namespace varnex::maintenance
