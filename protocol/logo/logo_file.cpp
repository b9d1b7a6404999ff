#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <memory>
#include <new>
#include <optional>
#include <system_error>

#include "platform/file_handle.h"
#include "protocol/logo/bmp_blocks.h"
#include "protocol/logo/logo_raster.h"

namespace protocol::logo {

namespace {

LogoFailure FileFailure(const std::filesystem::path& path, const std::string& reason) {
  return LogoFailure{kFileError, "Cannot read the file \"" + path.string() + "\": " + reason};
}

std::string SystemReason(int error) {
  return std::generic_category().message(error);
}

// Reads up to `count` bytes from `offset` on, fewer only at the end of the file. Empty when the
// system fails the read; errno tells why.
std::optional<std::size_t> ReadUpTo(int fd, std::uint64_t offset, std::uint8_t* buffer,
                                    std::size_t count) {
  std::size_t done = 0;
  while (done < count) {
    const ssize_t got = ::pread(fd, buffer + done, count - done, static_cast<off_t>(offset + done));
    if (got < 0) {
      if (errno == EINTR) {
        continue;
      }
      return std::nullopt;
    }
    if (got == 0) {
      break;
    }
    done += static_cast<std::size_t>(got);
  }
  return done;
}

}  // namespace

std::variant<LoadedBmp, LogoFailure> LoadBmpBlocks(const std::filesystem::path& path,
                                                   std::optional<LogoPaper> paper) {
  // Opening without blocking keeps a FIFO from stalling the dialog until it is refused below;
  // for a regular file the flag changes nothing.
  platform::FileHandle file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!file.valid()) {
    return FileFailure(path, SystemReason(errno));
  }
  struct stat status {};
  if (::fstat(file.get(), &status) != 0) {
    return FileFailure(path, SystemReason(errno));
  }
  if (!S_ISREG(status.st_mode)) {
    return FileFailure(path, S_ISDIR(status.st_mode) ? SystemReason(EISDIR) : "not a regular file");
  }

  std::array<std::uint8_t, kBmpHeadersSize> headers{};
  const auto headerBytes = ReadUpTo(file.get(), 0, headers.data(), headers.size());
  if (!headerBytes) {
    return FileFailure(path, SystemReason(errno));
  }
  // The headers are checked against the file's length, so a file too short for the palette and
  // rows its header promises is refused before a buffer of the promised size is allocated.
  auto checked = ReadBmpLayout(std::span(headers.data(), *headerBytes),
                               static_cast<std::uint64_t>(status.st_size), paper);
  if (auto* failure = std::get_if<LogoFailure>(&checked)) {
    return std::move(*failure);
  }
  const BmpLayout layout = std::get<BmpLayout>(checked);
  // An image too tall for the printer is refused before its rows are read, so only the rows of
  // an image that can be sent (a few hundred kilobytes at most) are ever held in memory.
  if (auto failure = CheckReceiveBuffer(layout)) {
    return std::move(*failure);
  }

  std::vector<std::uint8_t> palette;
  std::unique_ptr<std::uint8_t[]> pixels;
  try {
    palette.resize(layout.bitCount <= 8 ? layout.PaletteBytes() : 0);
    // The buffer is filled by the read, so it is not cleared first.
    pixels = std::make_unique_for_overwrite<std::uint8_t[]>(layout.pixelBytes);
  } catch (const std::bad_alloc&) {
    return LogoFailure{kMsgNoMemory, {}};
  }
  const auto paletteRead =
      ReadUpTo(file.get(), layout.paletteOffset, palette.data(), palette.size());
  const auto pixelsRead = ReadUpTo(file.get(), layout.pixelOffset, pixels.get(), layout.pixelBytes);
  if (!paletteRead || !pixelsRead) {
    return FileFailure(path, SystemReason(errno));
  }
  // A file cut short while being read is refused like any short file.
  if (*paletteRead != palette.size() || *pixelsRead != layout.pixelBytes) {
    return LogoFailure{kMsgBadBitmap, {}};
  }
  return LoadedBmp(layout, std::move(palette), std::move(pixels));
}

LogoResult BuildLogoRaster(const std::filesystem::path& path, LogoPaper paper) {
  auto loaded = LoadBmpBlocks(path, paper);
  if (auto* failure = std::get_if<LogoFailure>(&loaded)) {
    return std::move(*failure);
  }
  return ConvertBmpBlocks(std::get<LoadedBmp>(loaded).blocks());
}

}  // namespace protocol::logo
