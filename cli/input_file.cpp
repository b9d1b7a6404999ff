/*
 * Reads a named file, or standard input for "-", into text, up to a byte limit. It refuses a
 * directory, and refuses up front a regular file whose reported size is above the limit. The read
 * loop enforces the limit again for pipes and files that grow. On any error the text is emptied
 * and only the message is kept.
 */
#include "cli/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/file_handle.h"

namespace cli {
namespace {

// Rounds down, for example 4194304 bytes gives "4 MiB" and 65536 gives "64 KiB".
std::string SizeText(std::size_t bytes) {
  return bytes >= 1024 * 1024 ? std::to_string(bytes / (1024 * 1024)) + " MiB"
                              : std::to_string(bytes / 1024) + " KiB";
}

}  // namespace

InputFile ReadInputFile(const std::string& path, std::size_t limit, const std::string& what) {
  InputFile file;
  // Standard input is read from its descriptor directly and is never opened or closed here.
  const bool standardInput = path == "-";
  const std::string name = standardInput ? "standard input" : path;
  platform::FileHandle opened;
  if (!standardInput) {
    opened = platform::FileHandle(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!opened.valid()) {
      file.error = "cannot read the " + what + " " + name + ": " + std::strerror(errno);
      return file;
    }
  }
  const int fd = standardInput ? STDIN_FILENO : opened.get();
  struct stat info {};
  // A failed fstat is not fatal. The size check applies only to regular files, since a pipe
  // reports no useful size.
  if (::fstat(fd, &info) == 0) {
    if (S_ISDIR(info.st_mode)) {
      file.error = "the " + what + " " + name + " is a directory";
      return file;
    }
    if (S_ISREG(info.st_mode) && static_cast<std::size_t>(info.st_size) > limit) {
      file.error = "the " + what + " " + name + " is larger than " + SizeText(limit);
      return file;
    }
  }
  // One byte more than the limit tells a file that grew, or a pipe, past it.
  char buffer[65536];
  for (;;) {
    const ssize_t count = ::read(fd, buffer, sizeof buffer);
    // A read interrupted by a signal is retried.
    if (count < 0 && errno == EINTR) {
      continue;
    }
    if (count < 0) {
      file.error = "cannot read the " + what + " " + name + ": " + std::strerror(errno);
      file.text.clear();
      return file;
    }
    if (count == 0) {
      return file;
    }
    file.text.append(buffer, static_cast<std::size_t>(count));
    // The limit is checked after each append. A text above it is released at once instead of being
    // kept.
    if (file.text.size() > limit) {
      file.error = "the " + what + " " + name + " is larger than " + SizeText(limit);
      file.text.clear();
      file.text.shrink_to_fit();
      return file;
    }
  }
}

}  // namespace cli
