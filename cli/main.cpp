// printer-setting: sends the setting tools' commands from the command line, to one port or to
// a fleet of network printers.
#include <iostream>
#include <string>
#include <vector>

#include "cli/commands.h"

int main(int argc, char** argv) {
  return cli::Run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
