#pragma once

#include <string>
#include <vector>

namespace cli {

// The English text of a Varnex string-table id, so that the tool refuses with the same messages
// as the windows; %1, %2, ... are replaced by `args` in order. Empty for an unknown id.
std::string WindowText(int id, const std::vector<std::string>& args = {});

}  // namespace cli
