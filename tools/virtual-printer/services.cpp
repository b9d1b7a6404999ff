/*
 * Implements the shared services: Recorder appends received bytes to a file opened once and counts
 * them even when no file is open, and EventLog writes each line to standard output and flushes it
 * straight away.
 */
#include "tools/virtual-printer/services.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace virtual_printer {

Recorder::~Recorder() {
  if (fd_ >= 0) {
    ::close(fd_);
  }
}

bool Recorder::Open(const std::string& path, std::string& error) {
  // O_APPEND keeps what the file already holds and adds each chunk at its end; the 0644 mode
  // applies only when the file is created.
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  // After a failed open fd_ stays negative, so Record only counts bytes.
  if (fd_ < 0) {
    error = "cannot open the record file " + path + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

void Recorder::Record(std::span<const std::uint8_t> bytes) {
  // Bytes are counted before the write, so received() also includes bytes whose write failed.
  received_ += bytes.size();
  std::size_t done = 0;
  while (fd_ >= 0 && done < bytes.size()) {
    const ssize_t written = ::write(fd_, bytes.data() + done, bytes.size() - done);
    // A write interrupted by a signal is retried from the same offset.
    if (written < 0 && errno == EINTR) {
      continue;
    }
    // A failed or zero-length write drops the rest of this chunk only; the next call tries writing
    // again.
    if (written <= 0) {
      std::fprintf(stderr, "virtual-printer: recording failed: %s\n", std::strerror(errno));
      return;
    }
    done += static_cast<std::size_t>(written);
  }
}

void EventLog::Line(const std::string& channel, const std::string& text) {
  Plain("[" + channel + "] " + text);
}

void EventLog::Plain(const std::string& text) {
  std::fputs(text.c_str(), stdout);
  std::fputc('\n', stdout);
  // Flushing each line shows it at once even when standard output is a pipe or a file.
  std::fflush(stdout);
}

}  // namespace virtual_printer
