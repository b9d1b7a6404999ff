/*
 * Finds an executable ip in the search directories and starts it without a shell to flush the
 * neighbour entry for one address. Its standard streams go to /dev/null. The run waits a bounded
 * time, and a child still running after that is killed and then collected.
 */
#include "platform/neighbour_cache.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <thread>

extern char** environ;

namespace platform {
namespace {

// Waits for the child at most `wait`; a child still running then is killed. True when it ended
// by itself.
bool Reap(pid_t child, std::chrono::milliseconds wait) {
  // Polls with WNOHANG every millisecond rather than blocking, so the wait can end at the
  // deadline.
  const auto deadline = std::chrono::steady_clock::now() + wait;
  int status = 0;
  while (std::chrono::steady_clock::now() < deadline) {
    const pid_t done = ::waitpid(child, &status, WNOHANG);
    // An error other than EINTR ends the wait at once and counts as the child not having ended by
    // itself.
    if (done == child || (done < 0 && errno != EINTR)) {
      return done == child;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ::kill(child, SIGKILL);
  // This blocking wait after SIGKILL collects the killed child so that no zombie stays behind, and
  // it is retried on EINTR.
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return false;
}

}  // namespace

std::string DottedAddress(std::uint32_t address) {
  return std::to_string(address >> 24) + "." + std::to_string((address >> 16) & 0xFF) + "." +
         std::to_string((address >> 8) & 0xFF) + "." + std::to_string(address & 0xFF);
}

std::vector<std::string> IpNeighbourFlush::DefaultSearchDirs() {
  std::vector<std::string> dirs;
  if (const char* path = std::getenv("PATH")) {
    std::string_view rest(path);
    // Splits PATH at colons and skips empty entries, such as those from "::" or from a trailing
    // colon.
    while (!rest.empty()) {
      const auto colon = rest.find(':');
      const std::string_view dir = rest.substr(0, colon);
      if (!dir.empty()) {
        dirs.emplace_back(dir);
      }
      rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
    }
  }
  // The system directories come after PATH, so a PATH directory wins when both hold an executable
  // ip.
  for (const char* dir : {"/usr/sbin", "/sbin", "/usr/bin", "/bin"}) {
    dirs.emplace_back(dir);
  }
  return dirs;
}

IpNeighbourFlush::IpNeighbourFlush(std::vector<std::string> searchDirs,
                                   std::chrono::milliseconds wait)
    : searchDirs_(std::move(searchDirs)), wait_(wait) {}

std::string IpNeighbourFlush::ProgramPath() const {
  for (const std::string& dir : searchDirs_) {
    const std::string candidate = dir + "/ip";
    if (::access(candidate.c_str(), X_OK) == 0) {
      return candidate;
    }
  }
  return {};
}

IpNeighbourFlush::Result IpNeighbourFlush::Run(std::uint32_t address) const {
  const std::string program = ProgramPath();
  if (program.empty()) {
    return Result::NoProgram;
  }
  const std::string target = DottedAddress(address);
  // argv[0] is "ip" whatever directory the program came from, and the array points into target,
  // which must outlive the spawn.
  const char* const arguments[] = {"ip", "neigh", "flush", "to", target.c_str(), nullptr};

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    posix_spawn_file_actions_addopen(&actions, fd, "/dev/null",
                                     fd == STDIN_FILENO ? O_RDONLY : O_WRONLY, 0);
  }
  pid_t child = -1;
  const int error = ::posix_spawn(&child, program.c_str(), &actions, nullptr,
                                  const_cast<char* const*>(arguments), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn reports failure through its return value, not through errno.
  if (error != 0) {
    return Result::Failed;
  }
  return Reap(child, wait_) ? Result::Ran : Result::Failed;
}

}  // namespace platform
