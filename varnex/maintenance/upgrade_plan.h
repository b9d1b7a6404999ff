#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace varnex::maintenance {

using Bytes = std::vector<std::uint8_t>;

// The two upgrades the printer takes: a new font library or a new printer program.
enum class UpgradeKind { FontLibrary, PrinterProgram };

// A font library goes out in whole blocks of 2048 bytes, at most 1024 of them (2 MB).
inline constexpr std::size_t kFontBlockSize = 2048;
inline constexpr std::size_t kMaxFontBlocks = 1024;

// What an upgrade sends: its announce command, then `data` in pieces of `pieceSize` bytes, each
// piece one send. A printer program is one piece, the whole file (even an empty one).
struct UpgradePlan {
  Bytes announce;
  Bytes data;
  std::size_t pieceSize = 0;
  std::size_t pieces = 0;

  std::span<const std::uint8_t> Piece(std::size_t index) const {
    return std::span<const std::uint8_t>(data).subspan(index * pieceSize, pieceSize);
  }
};

// The announce command: 1F 1B 16 08 for a font library, 1F 1B 16 0B for a printer program.
Bytes AnnounceFor(UpgradeKind kind);

// How many of a file's first bytes an upgrade sends: the whole 2048-byte blocks of a font
// library, at most 1024 of them (a shorter tail and everything after 2 MB stay unsent); all of a
// printer program.
std::uint64_t SentBytes(UpgradeKind kind, std::uint64_t fileSize);

// The plan for the bytes read from an upgrade file; only the first SentBytes of them are used.
UpgradePlan PlanUpgrade(UpgradeKind kind, Bytes file);

// The share of `total` data bytes that `written` stands for, 0 to 100, rounded down; 100 when
// there is no data at all.
int PercentOf(std::size_t written, std::size_t total);

}  // namespace varnex::maintenance
