#pragma once

#include <string_view>

#include "cli/profile.h"

namespace cli {

// A profile written as JSON: an array of objects, each {"setting": NAME, "value": VALUE} with
// NAME a string and VALUE a string (or a number, taken as written), in the order they are sent:
//   [
//     {"setting": "receipt.buzzer", "value": "OFF"},
//     {"setting": "label.density", "value": "8"}
//   ]
// Every value is checked as `send` checks it. A text that is not JSON, an entry of another shape
// and a refused value are errors that name the line and the column.
Profile ReadJsonProfile(std::string_view text);

}  // namespace cli
