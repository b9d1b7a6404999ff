#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace cli {

// What the command line asked for, as parsed: the words and options of whichever command ran.
struct Request {
  std::optional<std::string> setting;  // send SETTING VALUE
  std::optional<std::string> value;
  std::string picture;  // logo download PICTURE
  std::string profile;  // apply PROFILE
  std::string hosts;    // apply --hosts FILE
  std::string port;     // --port PORT
  int baud = 9600;
  std::string paper = "POS58";  // logo download --paper
  std::string size = "normal";  // logo print --size
  std::size_t parallel = 16;    // apply --parallel
  double wait = 3;              // discover --wait SECONDS
  bool list = false;            // send --list
  bool dryRun = false;
  bool json = false;
};

}  // namespace cli
