#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "protocol/bytes.h"

namespace cli {

using Json = nlohmann::ordered_json;

// The text as valid UTF-8 for a JSON document: every byte that is not part of a valid UTF-8
// sequence (a device path in another encoding, say) becomes the four characters \xNN.
std::string Utf8Safe(std::string_view text);

// True when the whole text is valid UTF-8.
bool IsValidUtf8(std::string_view text);

// The bytes in hexadecimal, two digits a byte separated by blanks: "1B 4E 04 02".
std::string HexText(const protocol::Bytes& bytes);

// Writes one document, indented by two, and a line break.
void WriteJson(std::ostream& out, const Json& document);

// Where a byte offset of a text stands: "line 3, column 14", the column counting characters
// (UTF-8 sequences), not bytes.
std::string PositionText(std::string_view text, std::size_t offset);

}  // namespace cli
