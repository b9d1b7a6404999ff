/*
 * Loads an upgrade file for ReadUpgradeFile. A path that is not a regular file, or that fails to
 * open, gets the kind's open refusal. A size too large for one send, an allocation failure, or a
 * short read gets the read refusal. Otherwise exactly SentBytes(kind, size) bytes from the file's
 * start come back.
 */
#include "varnex/maintenance/upgrade_file.h"

#include <cstdint>
#include <fstream>
#include <limits>
#include <new>
#include <system_error>

namespace varnex::maintenance {
namespace {

FileRefusal OpenRefusal(UpgradeKind kind) {
  // A program's open refusal has an empty caption, which the page shows as the program name.
  return kind == UpgradeKind::FontLibrary ? FileRefusal{kNoticeCaption, kFontOpenFailed}
                                          : FileRefusal{{}, kProgramOpenFailed};
}

constexpr FileRefusal kReadRefusal{kNoticeCaption, kReadFailed};

// One send carries at most this many bytes (its count is a signed 32-bit number).
constexpr std::uint64_t kLargestSend = std::numeric_limits<std::int32_t>::max();

}  // namespace

UpgradeFile ReadUpgradeFile(const std::filesystem::path& path, UpgradeKind kind) {
  std::error_code error;
  // The error_code overload does not throw; a missing or unreadable path just gives false.
  if (!std::filesystem::is_regular_file(path, error)) {
    return OpenRefusal(kind);
  }
  std::ifstream in(path, std::ios::binary);
  const std::uint64_t size = std::filesystem::file_size(path, error);
  if (!in || error) {
    return OpenRefusal(kind);
  }
  // For a font library of 5000 bytes, 2 whole blocks are wanted, 4096 bytes; the last 904 are
  // never read.
  const std::uint64_t wanted = SentBytes(kind, size);
  // A font library is capped at 2 MB by SentBytes, so only a printer program can exceed this.
  if (wanted > kLargestSend) {
    return kReadRefusal;
  }
  Bytes bytes;
  try {
    bytes.resize(static_cast<std::size_t>(wanted));
  } catch (const std::bad_alloc&) {
    return kReadRefusal;
  }
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // gcount counts the bytes actually read, so a file that shrank after file_size was taken fails
  // here.
  if (static_cast<std::uint64_t>(in.gcount()) != wanted) {
    return kReadRefusal;
  }
  return bytes;
}

}  // namespace varnex::maintenance
