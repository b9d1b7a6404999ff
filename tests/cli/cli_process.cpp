/*
 * Runs the printer-setting executable as a child process and collects what it returned and
 * printed, for the CLI tests. RunCli writes the standard input to a scratch file, forks, points
 * the child's standard streams at scratch files, executes the program, polls for its end with a
 * 30-second limit, then reads both output files back before the scratch directory goes away at
 * return. HexLine formats bytes the way --dry-run prints them, so tests compare text directly.
 */
#include "tests/cli/cli_process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "tests/support/scratch_dir.h"

namespace clitest {
namespace {

// A file that cannot be opened gives an empty string.
std::string Contents(const std::string& path) {
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace

CliRun RunCli(const std::vector<std::string>& arguments, const std::string& input) {
  const char* program = std::getenv("PRINTER_SETTING");
  if (program == nullptr) {
    throw std::runtime_error("PRINTER_SETTING is not set");
  }
  testsupport::ScratchDir scratch;
  const std::string outPath = scratch.File("out");
  const std::string errPath = scratch.File("err");
  const std::string inPath = scratch.File("in");
  // The temporary stream is flushed and closed at the end of this statement, before the fork, so
  // the child finds the whole input.
  std::ofstream(inPath, std::ios::binary) << input;
  const pid_t child = fork();
  if (child == 0) {
    const int in = open(inPath.c_str(), O_RDONLY);
    dup2(in, STDIN_FILENO);
    const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    std::vector<char*> argv{const_cast<char*>(program)};
    for (const std::string& argument : arguments) {
      argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    // execv returns only when it fails; _exit then ends the child with 127 without running the
    // test process's exit handlers or flushing its duplicated stdio buffers.
    execv(program, argv.data());
    _exit(127);
  }
  CliRun run;
  int status = 0;
  // The tool bounds every connect and write itself; a run that still takes this long is killed
  // and counts as failed (status -1).
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  pid_t waited = 0;
  // With WNOHANG waitpid returns 0 while the child runs, so this polls every 100 µs; if fork
  // failed (child is -1) the loop is skipped and the run keeps status -1.
  while (child > 0 && (waited = waitpid(child, &status, WNOHANG)) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      // Reaping after the kill leaves no zombie; the outputs are not read for a killed run.
      waitpid(child, &status, 0);
      return run;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  // A child ended by a signal keeps status -1, like a killed one.
  if (waited == child && WIFEXITED(status)) {
    run.status = WEXITSTATUS(status);
  }
  run.out = Contents(outPath);
  run.err = Contents(errPath);
  return run;
}

std::string HexLine(const std::vector<std::uint8_t>& bytes) {
  std::string text;
  char byte[4];
  for (std::uint8_t value : bytes) {
    // Each byte is three characters plus the terminator, which fills byte[4] exactly; {0x1F, 0x1B}
    // becomes "1F 1B ".
    std::snprintf(byte, sizeof byte, "%02X ", value);
    text += byte;
  }
  if (!text.empty()) {
    // The last blank becomes the line break, so "1F 1B " ends as "1F 1B\n"; no bytes give an empty
    // string without a line break.
    text.back() = '\n';
  }
  return text;
}

}  // namespace clitest
