/*
 * Sets up a second network namespace joined by a veth pair, and runs code with the calling thread
 * inside it. The constructor first removes prefixed namespaces whose owning process is gone. It
 * then creates this process's namespace and runs the ip steps in order, keeping the first failure
 * in error_.
 */
#include "tests/varnex/discovery/namespace_pair.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "tests/support/private_network.h"

namespace discoverytest {
namespace {

constexpr const char* kPrefix = "pt-disc-";

// Namespaces of this kind left behind by test processes that no longer run.
void RemoveStaleNamespaces() {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/run/netns", error)) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with(kPrefix)) {
      continue;
    }
    // The part after the prefix is read as the owner's pid. atoi gives 0 for a non-number, which
    // the next check skips.
    const pid_t owner = static_cast<pid_t>(std::atoi(name.c_str() + std::strlen(kPrefix)));
    // Signal 0 only probes, and ESRCH means the process is gone, so namespaces of live or
    // unprobeable owners stay.
    if (owner > 0 && ::kill(owner, 0) != 0 && errno == ESRCH) {
      testsupport::RunQuietly({"ip", "netns", "del", name});
    }
  }
}

}  // namespace

NamespacePair::NamespacePair(const std::string& localCidr, const std::string& remoteCidr)
    : name_(kPrefix + std::to_string(::getpid())) {
  RemoveStaleNamespaces();
  if (!testsupport::RunQuietly({"ip", "netns", "add", name_})) {
    error_ = "cannot create the network namespace " + name_ + " (needs root)";
    return;
  }
  // Set before the later steps, so the destructor still deletes the namespace when one of them
  // fails.
  made_ = true;
  // Each step uses a link made or moved by an earlier one. The -n steps act inside the namespace.
  const std::vector<std::vector<std::string>> steps = {
      {"ip", "link", "add", "pt-disc-a", "type", "veth", "peer", "name", "pt-disc-b"},
      {"ip", "link", "set", "pt-disc-b", "netns", name_},
      {"ip", "addr", "add", localCidr, "dev", "pt-disc-a"},
      {"ip", "link", "set", "pt-disc-a", "up"},
      {"ip", "route", "add", "default", "dev", "pt-disc-a"},
      {"ip", "-n", name_, "link", "set", "lo", "up"},
      {"ip", "-n", name_, "addr", "add", remoteCidr, "dev", "pt-disc-b"},
      {"ip", "-n", name_, "link", "set", "pt-disc-b", "up"},
      {"ip", "-n", name_, "route", "add", "default", "dev", "pt-disc-b"},
  };
  for (const auto& step : steps) {
    if (!testsupport::RunQuietly(step)) {
      error_ = "failed: ";
      for (const std::string& word : step) {
        error_ += word + " ";
      }
      return;
    }
  }
}

NamespacePair::~NamespacePair() {
  if (made_) {
    testsupport::RunQuietly({"ip", "netns", "del", name_});
  }
}

bool NamespacePair::RunInside(const std::function<void()>& start) const {
  // Opened first so the thread can come back. setns moves only the calling thread.
  const int here = ::open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
  const int there = ::open(("/run/netns/" + name_).c_str(), O_RDONLY | O_CLOEXEC);
  // If either open or the switch fails, start is never run.
  const bool entered = here >= 0 && there >= 0 && ::setns(there, CLONE_NEWNET) == 0;
  if (entered) {
    start();
    ::setns(here, CLONE_NEWNET);
  }
  for (int fd : {here, there}) {
    if (fd >= 0) {
      ::close(fd);
    }
  }
  return entered;
}

}  // namespace discoverytest
