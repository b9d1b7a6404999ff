#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace cli::json {

// Where something stands in the text: line and column from 1, the column counting characters
// (UTF-8 sequences), not bytes.
struct Position {
  std::size_t line = 1;
  std::size_t column = 1;
};

struct Member;

// One JSON value and where it starts.
struct Value {
  enum class Kind { Null, Boolean, Number, String, Array, Object };
  Kind kind = Kind::Null;
  Position at;
  bool boolean = false;
  std::string text;             // a string's contents (UTF-8), or a number as written
  std::vector<Value> items;     // an array's items
  std::vector<Member> members;  // an object's members, in the order written
};

struct Member {
  std::string name;
  Position at;  // of the name
  Value value;
};

// The value a text holds, or why it holds none and where the reading stopped.
struct Document {
  Value value;
  std::string error;  // empty when the text is one JSON value (RFC 8259), blanks around it
  Position errorAt;
};

// Reads a whole text as JSON. Strings must be valid UTF-8 without raw control characters;
// "\u" escapes are turned into UTF-8 (a surrogate pair into one character, a lone surrogate is
// an error). Nesting deeper than 64 arrays or objects is refused, so hostile input cannot
// exhaust the stack.
Document ReadJson(std::string_view text);

// "line 3, column 14"
std::string PositionText(const Position& at);

// "a string", "an array", ... for messages.
std::string KindName(Value::Kind kind);

}  // namespace cli::json
