#pragma once

#include <vector>

#include "cli/setting_catalogue.h"

namespace cli {

// The label page's settings that go out as label text commands or depend on the page's lists
// and edits: direction, density, media sensor, sensor tube type, paper size (in millimetres or
// in inches, "WIDTHxHEIGHT") and model text. Lists take the page's English entries; the paper
// size and the model text are checked as the page checks them, with its messages.
std::vector<Setting> LabelPageSettings();

}  // namespace cli
