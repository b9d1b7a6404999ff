/*
 * Puts the process in a new network namespace, first directly and otherwise inside a new user
 * namespace where the caller is mapped to root. It then raises the loopback interface by setting
 * IFF_UP through an ioctl on a datagram socket. Failures come back as text rather than an error
 * code. RunQuietly forks and execs a command with its output sent to /dev/null and reports whether
 * it exited with 0.
 */
#include "tests/support/private_network.h"

#include <fcntl.h>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

namespace testsupport {
namespace {

bool WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path);
  out << text;
  return static_cast<bool>(out.flush());
}

// Without root: a user namespace in which this user is root, and the network namespace in it.
std::string EnterAsUser() {
  const uid_t uid = ::getuid();
  const gid_t gid = ::getgid();
  if (::unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0) {
    return std::string("cannot create a network namespace: ") + std::strerror(errno);
  }
  // setgroups has to be denied before an unprivileged process may write gid_map. Each map holds
  // one entry: id 0 inside stands for the caller's own id outside.
  if (!WriteFile("/proc/self/setgroups", "deny") ||
      !WriteFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
      !WriteFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")) {
    return "cannot map the user into the new user namespace";
  }
  return {};
}

}  // namespace

std::string EnterPrivateNetwork() {
  if (::unshare(CLONE_NEWNET) != 0) {
    const std::string why = EnterAsUser();
    if (!why.empty()) {
      return why;
    }
  }
  const int socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  ifreq request{};
  std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
  std::string why;
  if (socket < 0 || ::ioctl(socket, SIOCGIFFLAGS, &request) != 0) {
    why = std::string("cannot read the loopback interface: ") + std::strerror(errno);
  } else {
    // The flags are read first, so setting them only adds IFF_UP and keeps the rest.
    request.ifr_flags = static_cast<short>(request.ifr_flags | IFF_UP);
    if (::ioctl(socket, SIOCSIFFLAGS, &request) != 0) {
      why = std::string("cannot bring the loopback interface up: ") + std::strerror(errno);
    }
  }
  if (socket >= 0) {
    ::close(socket);
  }
  return why;
}

bool RunQuietly(const std::vector<std::string>& command) {
  const pid_t pid = ::fork();
  if (pid < 0) {
    return false;
  }
  if (pid == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0) {
      ::dup2(null, STDOUT_FILENO);
      ::dup2(null, STDERR_FILENO);
    }
    std::vector<char*> argv;
    for (const std::string& argument : command) {
      argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace testsupport
