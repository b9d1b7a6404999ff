#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "cli/request.h"

namespace cli {

// Runs printer-setting with its arguments (without the program name); returns the exit status.
int Run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

// The commands, each given what the command line asked for; a refused input throws UsageError.
int RunPorts(const Request& request, std::ostream& out);
int RunSend(const Request& request, std::ostream& out, std::ostream& err);
int RunLogo(const std::string& action, const Request& request, std::ostream& out,
            std::ostream& err);
int RunApply(const Request& request, std::ostream& out, std::ostream& err);
int RunStatus(const Request& request, std::ostream& out, std::ostream& err);
int RunQueryNetwork(const Request& request, std::ostream& out, std::ostream& err);
int RunDiscover(const Request& request, std::ostream& out, std::ostream& err);

}  // namespace cli
