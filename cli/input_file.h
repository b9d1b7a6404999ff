#pragma once

#include <cstddef>
#include <string>

namespace cli {

// A file named on the command line, read whole.
struct InputFile {
  std::string text;
  std::string error;  // non-empty: why it was not read, naming the file
};

// Reads `path` ("-": standard input), refusing a directory and anything larger than `limit`
// bytes before it is read whole, so a huge file costs no more than the limit. `what` names the
// file in messages ("profile", "hosts file").
InputFile ReadInputFile(const std::string& path, std::size_t limit, const std::string& what);

}  // namespace cli
