#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace clitest {

// What one run of printer-setting printed and returned.
struct CliRun {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs printer-setting (path from the PRINTER_SETTING environment variable that CTest sets)
// with these arguments and waits for it; the environment is the test's own. `input` is its
// standard input (empty: nothing to read).
CliRun RunCli(const std::vector<std::string>& arguments, const std::string& input = {});

// The line `--dry-run` prints for these bytes: two hexadecimal digits a byte, separated by
// blanks, then a line break.
std::string HexLine(const std::vector<std::uint8_t>& bytes);

}  // namespace clitest
