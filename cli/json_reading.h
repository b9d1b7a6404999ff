#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include "cli/json_text.h"

namespace cli {

// A JSON text read whole, with where each value and each member name starts, so that a refusal
// can name the line and the column of what it refuses.
struct PositionedJson {
  Json value;
  // Byte offsets in the text, by JSON pointer ("" the whole value, "/0/setting" the member
  // "setting" of the first item); `nameAt` holds the member names' offsets by their values'
  // pointers.
  std::map<std::string, std::size_t> valueAt;
  std::map<std::string, std::size_t> nameAt;
  // Every number exactly as written, by pointer.
  std::map<std::string, std::string> numberText;
  std::string error;  // empty when the text is one JSON value, blanks around it
  std::size_t errorAt = 0;
};

// The JSON pointer of the member `name` of the value at `parent`.
std::string MemberPointer(const std::string& parent, const std::string& name);

// Reads a text as JSON with the JSON library. Strings must be valid UTF-8 without raw control
// characters; a member name given twice in one object and nesting deeper than 64 arrays or
// objects are refused, so hostile input cannot exhaust the stack.
PositionedJson ReadPositionedJson(std::string_view text);

}  // namespace cli
