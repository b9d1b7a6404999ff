#pragma once

#include <string>

namespace cli {

// A text as a JSON string: in double quotes, with backslash and double quote escaped and control
// characters written as \u00XX.
std::string JsonString(const std::string& text);

}  // namespace cli
