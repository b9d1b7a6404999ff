/*
 * A recursive-descent JSON reader that builds a tree of Values, each carrying the line and column
 * where it starts. A Reader walks the text with a byte index and a Position, and only Advance
 * moves them, so the two always agree. ReadValue picks the reader by the first character. Objects
 * and arrays recurse with a depth count, strings handle escapes and check UTF-8, and numbers are
 * kept as written. Any error throws Stop, which Read catches and turns into a Document with an
 * empty value and the message and position.
 */
#include "cli/json_value.h"

#include <cstdint>
#include <optional>

#include "protocol/hex_digit.h"

namespace cli::json {
namespace {

constexpr int kMaxDepth = 64;

// Thrown for every error. Only Read catches it.
struct Stop {
  std::string why;
  Position at;
};

// Appends a code point as UTF-8.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The length of the well-formed UTF-8 sequence at the start of `text` (shortest form, no
// surrogates, at most U+10FFFF); 0 when it is not one.
std::size_t Utf8SequenceLength(std::string_view text) {
  const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  char32_t lowest = 0;
  char32_t c = 0;
  if (lead < 0x80) {
    return 1;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, lowest = 0x80, c = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, lowest = 0x800, c = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, lowest = 0x10000, c = lead & 0x07;
  } else {
    return 0;
  }
  if (text.size() < length) {
    return 0;
  }
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) {
      return 0;
    }
    c = (c << 6) | (byte(i) & 0x3F);
  }
  const bool surrogate = c >= 0xD800 && c <= 0xDFFF;
  return c < lowest || surrogate || c > 0x10FFFF ? 0 : length;
}

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  // Blanks are allowed on both sides of the value. Anything else after it fails at its own
  // position. On failure the whole Document is replaced, so its value is the default null.
  Document Read() {
    Document document;
    try {
      SkipBlanks();
      document.value = ReadValue(0);
      SkipBlanks();
      if (!AtEnd()) {
        throw Stop{"unexpected text after the JSON value", here_};
      }
    } catch (const Stop& stop) {
      document = Document{{}, stop.why, stop.at};
    }
    return document;
  }

 private:
  bool AtEnd() const { return index_ == text_.size(); }
  // Gives '\0' at the end, so a test against any expected character fails there instead of reading
  // past the text.
  char Peek() const { return AtEnd() ? '\0' : text_[index_]; }

  // Moves past one byte, keeping the line and the column (counted in characters).
  void Advance() {
    // Only lead bytes advance the column, so a two-byte "é" counts as one column.
    const char c = text_[index_++];
    if (c == '\n') {
      ++here_.line;
      here_.column = 1;
    } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
      ++here_.column;
    }
  }

  void SkipBlanks() {
    while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r')) {
      Advance();
    }
  }

  [[noreturn]] void Fail(const std::string& why) const { throw Stop{why, here_}; }

  void Expect(char c, const char* what) {
    if (Peek() != c) {
      Fail(std::string("expected ") + what);
    }
    Advance();
  }

  Value ReadValue(int depth) {
    Value value;
    value.at = here_;
    const char c = Peek();
    if (c == '{' || c == '[') {
      // The top value is read at depth 0, so the 65th nested '[' or '{' reaches depth 64 and is
      // refused.
      if (depth == kMaxDepth) {
        Fail("nested too deeply");
      }
      c == '{' ? ReadObject(value, depth + 1) : ReadArray(value, depth + 1);
    } else if (c == '"') {
      value.kind = Value::Kind::String;
      value.text = ReadString();
    } else if (c == '-' || (c >= '0' && c <= '9')) {
      value.kind = Value::Kind::Number;
      value.text = ReadNumber();
    } else if (ReadWord("true") || ReadWord("false")) {
      value.kind = Value::Kind::Boolean;
      // `c` was taken before ReadWord moved on, so it still tells true from false.
      value.boolean = c == 't';
    } else if (!ReadWord("null")) {
      Fail(AtEnd() ? "the text ends where a value should be" : "expected a value");
    }
    return value;
  }

  // Matches the word without looking at what follows. In "truex", "true" is read and the 'x' then
  // fails in the caller.
  bool ReadWord(std::string_view word) {
    if (text_.substr(index_, word.size()) != word) {
      return false;
    }
    for (std::size_t i = 0; i < word.size(); ++i) {
      Advance();
    }
    return true;
  }

  void ReadObject(Value& value, int depth) {
    value.kind = Value::Kind::Object;
    Advance();
    SkipBlanks();
    if (Peek() == '}') {
      Advance();
      return;
    }
    for (;;) {
      SkipBlanks();
      Member member;
      // A member's position is that of its name's opening quote, after any blanks.
      member.at = here_;
      // After a comma the loop comes back here, so a trailing comma as in `{"a":1,}` fails as a
      // missing name.
      if (Peek() != '"') {
        Fail("expected a member name in double quotes");
      }
      member.name = ReadString();
      SkipBlanks();
      Expect(':', "':' after the member name");
      SkipBlanks();
      member.value = ReadValue(depth);
      value.members.push_back(std::move(member));
      SkipBlanks();
      if (Peek() == '}') {
        Advance();
        return;
      }
      Expect(',', "',' or '}'");
    }
  }

  void ReadArray(Value& value, int depth) {
    value.kind = Value::Kind::Array;
    Advance();
    SkipBlanks();
    if (Peek() == ']') {
      Advance();
      return;
    }
    for (;;) {
      SkipBlanks();
      // In `[1,]` the ']' reaches ReadValue and fails as "expected a value".
      value.items.push_back(ReadValue(depth));
      SkipBlanks();
      if (Peek() == ']') {
        Advance();
        return;
      }
      Expect(',', "',' or ']'");
    }
  }

  void ReadDigits() {
    if (Peek() < '0' || Peek() > '9') {
      Fail("expected a digit");
    }
    while (Peek() >= '0' && Peek() <= '9') {
      Advance();
    }
  }

  std::string ReadNumber() {
    const std::size_t start = index_;
    if (Peek() == '-') {
      Advance();
    }
    // A leading 0 takes no further digits, so in "01" only "0" is read and the '1' fails in the
    // caller. A lone "-" fails in ReadDigits.
    if (Peek() == '0') {
      Advance();
    } else {
      ReadDigits();
    }
    if (Peek() == '.') {
      Advance();
      ReadDigits();
    }
    if (Peek() == 'e' || Peek() == 'E') {
      Advance();
      if (Peek() == '+' || Peek() == '-') {
        Advance();
      }
      ReadDigits();
    }
    return std::string(text_.substr(start, index_ - start));
  }

  // Four hexadecimal digits of a \u escape.
  char32_t ReadHexQuad() {
    char32_t c = 0;
    for (int i = 0; i < 4; ++i) {
      const auto digit = protocol::HexDigitValue(Peek());
      if (!digit) {
        Fail("expected four hexadecimal digits after \\u");
      }
      // At the end of the text, Peek's '\0' is not a digit, so a short escape fails here.
      c = (c << 4) | *digit;
      Advance();
    }
    return c;
  }

  // After "\u": one character, from a surrogate pair when it takes two escapes.
  char32_t ReadUnicodeEscape() {
    const Position start = here_;
    const char32_t first = ReadHexQuad();
    if (first >= 0xDC00 && first <= 0xDFFF) {
      throw Stop{"a low surrogate without a high one", start};
    }
    if (first < 0xD800 || first > 0xDBFF) {
      return first;
    }
    if (!ReadWord("\\u")) {
      throw Stop{"a high surrogate without a low one", start};
    }
    const char32_t second = ReadHexQuad();
    if (second < 0xDC00 || second > 0xDFFF) {
      throw Stop{"a high surrogate without a low one", start};
    }
    return 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00);
  }

  void ReadEscape(std::string& out) {
    Advance();  // the backslash
    // The two tables run in parallel, so an escape letter's index in kFrom selects its byte in
    // kTo.
    static constexpr std::string_view kFrom = "\"\\/bfnrt";
    static constexpr std::string_view kTo = "\"\\/\b\f\n\r\t";
    const char c = Peek();
    if (c == 'u') {
      Advance();
      AppendUtf8(out, ReadUnicodeEscape());
      return;
    }
    const auto which = kFrom.find(c);
    if (c == '\0' || which == std::string_view::npos) {
      Fail("unknown escape in a string");
    }
    out += kTo[which];
    Advance();
  }

  std::string ReadString() {
    Advance();  // the opening quote
    std::string out;
    for (;;) {
      if (AtEnd()) {
        Fail("the text ends inside a string");
      }
      const char c = Peek();
      if (c == '"') {
        Advance();
        return out;
      }
      if (c == '\\') {
        ReadEscape(out);
        continue;
      }
      if (static_cast<unsigned char>(c) < 0x20) {
        Fail("a control character inside a string (write it as an escape)");
      }
      // A raw non-ASCII character is checked and copied whole, and Advance runs once for each of
      // its bytes, so the column counts it once.
      const std::size_t length = Utf8SequenceLength(text_.substr(index_));
      if (length == 0) {
        Fail("a string that is not valid UTF-8");
      }
      out += text_.substr(index_, length);
      for (std::size_t i = 0; i < length; ++i) {
        Advance();
      }
    }
  }

  std::string_view text_;
  std::size_t index_ = 0;
  Position here_;
};

}  // namespace

Document ReadJson(std::string_view text) {
  return Reader(text).Read();
}

std::string PositionText(const Position& at) {
  return "line " + std::to_string(at.line) + ", column " + std::to_string(at.column);
}

std::string KindName(Value::Kind kind) {
  switch (kind) {
    case Value::Kind::Null:
      return "null";
    case Value::Kind::Boolean:
      return "true or false";
    case Value::Kind::Number:
      return "a number";
    case Value::Kind::String:
      return "a string";
    case Value::Kind::Array:
      return "an array";
    case Value::Kind::Object:
      return "an object";
  }
  // Reached only for a value outside the enum.
  return "a value";
}

}  // namespace cli::json
