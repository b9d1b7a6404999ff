#pragma once

#include <string>
#include <vector>

namespace testsupport {

// Moves the calling thread, and every process it starts afterwards, into a new network namespace
// of its own with the loopback interface up. Tests that bind the fixed discovery port 6001 on
// all addresses run there: they collide with nothing else on the machine (other tests running
// in parallel included), and nothing they send leaves the namespace. Call it while the process
// has one thread (before main, or first thing in main). Needs root (as in CI) or unprivileged
// user namespaces; returns an empty string on success, otherwise why it failed.
std::string EnterPrivateNetwork();

// Runs a program with arguments (no shell) and waits for it; true when it exited with 0.
bool RunQuietly(const std::vector<std::string>& command);

}  // namespace testsupport
