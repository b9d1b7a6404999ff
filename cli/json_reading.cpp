/*
 * Reads a JSON text with the library's SAX parser while noting, by JSON pointer, the byte offset
 * where each value and each member name starts and the exact text of each number.
 * ReadPositionedJson hands the library a pair of TrackingIterators that share one TokenStarts, so
 * each character the lexer consumes updates `tokenStart` before PositionedBuilder's callback for
 * that token runs. PositionedBuilder keeps a stack of open containers, places each new value into
 * the top one and records offsets under its pointer. A duplicate member name, nesting past the
 * limit, a binary value or a library parse error stops the parse and leaves a message and an
 * offset in the result.
 */
#include "cli/json_reading.h"

#include <iterator>
#include <vector>

namespace cli {
namespace {

// Open refuses a container when this many are already open, so at most 64 arrays or objects nest.
constexpr std::size_t kMaxDepth = 64;

// Where the token the library's lexer read last began. The lexer takes the text one character
// at a time through this iterator, so the start of each string, number, literal, array and
// object is known when the parser reports the value.
struct TokenStarts {
  // Offset of the first character of the token the lexer read last. For `[12, true]`, '[' sets it
  // to 0, '1' to 1, '2' leaves it at 1 and 't' sets it to 5.
  std::size_t tokenStart = 0;
  bool inString = false;
  bool escaped = false;
  bool inWord = false;  // a number or a literal

  // Called once for each character the lexer consumes, in order. Inside a string only escapes and
  // the closing quote matter, so `"a\"b"` ends at its last quote and not at the escaped one.
  void See(char c, std::size_t at) {
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
      return;
    }
    const bool wordChar = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || c == '-' ||
                          c == '+' || c == '.' || (c >= 'A' && c <= 'Z');
    // A run of word characters sets the start only at its first character, so a number or a
    // literal starts where its first character is.
    if (c == '"' || c == '[' || c == '{' || (wordChar && !inWord)) {
      tokenStart = at;
    }
    // An opening quote enters a string. The closing quote was handled in the branch above, so it
    // never reopens one.
    inString = c == '"';
    inWord = wordChar;
  }
};

// Input iterator over the text that reports each character to TokenStarts as the lexer steps past
// it. Two iterators are equal when they stand at the same place.
class TrackingIterator {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  TrackingIterator(const char* at, const char* begin, TokenStarts* starts)
      : at_(at), begin_(begin), starts_(starts) {}
  reference operator*() const { return *at_; }
  TrackingIterator& operator++() {
    // Reports the character and its offset from `begin_` before moving on.
    starts_->See(*at_, static_cast<std::size_t>(at_ - begin_));
    ++at_;
    return *this;
  }
  bool operator==(const TrackingIterator& other) const { return at_ == other.at_; }
  bool operator!=(const TrackingIterator& other) const { return at_ != other.at_; }

 private:
  const char* at_;
  const char* begin_;
  TokenStarts* starts_;
};

// Builds the document and notes where each value starts.
class PositionedBuilder {
 public:
  using number_integer_t = Json::number_integer_t;
  using number_unsigned_t = Json::number_unsigned_t;
  using number_float_t = Json::number_float_t;
  using string_t = Json::string_t;
  using binary_t = Json::binary_t;

  PositionedBuilder(std::string_view text, const TokenStarts& starts, PositionedJson& result)
      : text_(text), starts_(starts), result_(result) {}

  bool null() { return Add(nullptr); }
  bool boolean(bool value) { return Add(value); }
  bool number_integer(number_integer_t value) { return AddNumber(value); }
  bool number_unsigned(number_unsigned_t value) { return AddNumber(value); }
  // The library's text of the number is ignored. AddNumber reads the number's text from the
  // document instead.
  bool number_float(number_float_t value, const string_t&) { return AddNumber(value); }
  bool string(string_t& value) { return Add(value); }
  bool binary(binary_t&) { return Refuse("binary values are not JSON"); }

  bool start_object(std::size_t) { return Open(Json::object()); }
  bool start_array(std::size_t) { return Open(Json::array()); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }

  // Rejects a name the open object already holds. It keeps the name for the Place call that
  // follows and records the name's offset under the pointer its value will get.
  bool key(string_t& name) {
    Frame& frame = stack_.back();
    if (frame.value->contains(name)) {
      return Refuse("the member \"" + Utf8Safe(name) + "\" is given twice");
    }
    frame.key = name;
    result_.nameAt[MemberPointer(frame.pointer, name)] = starts_.tokenStart;
    return true;
  }

  // Reached on a syntax error in the library. Only the text after the first ": " that follows
  // "column " is kept, and the whole message is kept when there is none. The offset is one back
  // from the library's position and is 0 when the position is 0.
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) {
    // The library's message after its own "... line L, column C: ".
    std::string message = e.what();
    const auto columnAt = message.find("column ");
    const auto colon = columnAt == std::string::npos ? columnAt : message.find(": ", columnAt);
    if (colon != std::string::npos) {
      message = message.substr(colon + 2);
    }
    result_.error = message;
    result_.errorAt = position > 0 ? position - 1 : 0;
    return false;
  }

 private:
  struct Frame {
    Json* value;
    std::string pointer;
    std::string key;
  };

  // A number, and the text it was written as.
  template <typename Number>
  bool AddNumber(Number value) {
    // Scans number characters from the token start. For `-1.5e3,` the scan stops at ',' and
    // numberText gets "-1.5e3".
    std::size_t end = starts_.tokenStart;
    while (end < text_.size() &&
           std::string_view("+-.0123456789eE").find(text_[end]) != std::string_view::npos) {
      ++end;
    }
    const std::string pointer = Place(Json(value)).second;
    result_.numberText[pointer] = text_.substr(starts_.tokenStart, end - starts_.tokenStart);
    return true;
  }

  // Places a value in its container (or as the document) and notes where it starts; gives the
  // value's place and pointer.
  std::pair<Json*, std::string> Place(Json value) {
    std::string pointer;
    Json* placed = nullptr;
    if (stack_.empty()) {
      result_.value = std::move(value);
      placed = &result_.value;
    } else {
      Frame& frame = stack_.back();
      if (frame.value->is_array()) {
        pointer = frame.pointer + "/" + std::to_string(frame.value->size());
        frame.value->push_back(std::move(value));
        placed = &frame.value->back();
      } else {
        pointer = MemberPointer(frame.pointer, frame.key);
        placed = &((*frame.value)[frame.key] = std::move(value));
      }
    }
    result_.valueAt[pointer] = starts_.tokenStart;
    return {placed, pointer};
  }

  bool Add(Json value) {
    Place(std::move(value));
    return true;
  }

  bool Open(Json container) {
    if (stack_.size() >= kMaxDepth) {
      return Refuse("nested too deeply (more than 64 arrays or objects)");
    }
    auto [placed, pointer] = Place(std::move(container));
    // The frame holds an address inside the parent. Nothing else is added to the parent until this
    // frame is popped.
    stack_.push_back({placed, pointer, {}});
    return true;
  }

  bool Close() {
    stack_.pop_back();
    return true;
  }

  // Returning false stops the library's parse. The offset is the start of the token being read.
  bool Refuse(std::string why) {
    result_.error = std::move(why);
    result_.errorAt = starts_.tokenStart;
    return false;
  }

  std::string_view text_;
  const TokenStarts& starts_;
  PositionedJson& result_;
  std::vector<Frame> stack_;
};

}  // namespace

// Escapes each character of the name on its own, so "a/b~c" under "" gives "/a~1b~0c" and no
// escape is made twice.
std::string MemberPointer(const std::string& parent, const std::string& name) {
  std::string pointer = parent + "/";
  for (char c : name) {
    pointer += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
  }
  return pointer;
}

PositionedJson ReadPositionedJson(std::string_view text) {
  PositionedJson result;
  TokenStarts starts;
  PositionedBuilder builder(text, starts, result);
  const TrackingIterator begin(text.data(), text.data(), &starts);
  const TrackingIterator end(text.data() + text.size(), text.data(), &starts);
  // The parse can return false without a message having been set, so a general message is
  // supplied.
  if (!Json::sax_parse(begin, end, &builder) && result.error.empty()) {
    result.error = "not a JSON text";
  }
  // After any error the value is reset, so a caller never sees a partly built document. The offset
  // maps are left as they are.
  if (!result.error.empty()) {
    result.value = Json();
  }
  return result;
}

}  // namespace cli
