#pragma once

// Helpers that cut one fuzzer input into the arguments a parser takes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ipv4_fields.h"

namespace fuzz {

// Reads the input front to back: single bytes for choices, then texts up to a separator.
class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  // One byte (0 once the input is used up).
  std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }

  // The bytes up to the next 0x00 (or to the end), as 8-bit text.
  std::string Text() {
    std::string text;
    while (pos_ < size_ && data_[pos_] != 0) {
      text.push_back(static_cast<char>(data_[pos_++]));
    }
    if (pos_ < size_) {
      ++pos_;
    }
    return text;
  }

  // The bytes up to the next 0x0000 pair (or to the end), two a character, low byte first.
  std::u16string Text16() {
    std::u16string text;
    while (pos_ + 1 < size_) {
      const auto c = static_cast<char16_t>(data_[pos_] | (data_[pos_ + 1] << 8));
      pos_ += 2;
      if (c == 0) {
        return text;
      }
      text.push_back(c);
    }
    pos_ = size_;
    return text;
  }

  // Everything not read yet.
  std::vector<std::uint8_t> Rest() {
    std::vector<std::uint8_t> rest(data_ + pos_, data_ + size_);
    pos_ = size_;
    return rest;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

// The fields of an IPv4 address control: each blank, or a value that can lie outside the 0 to
// 255 a control allows.
inline platform::Ipv4Fields AddressFields(FuzzInput& input) {
  platform::Ipv4Fields fields;
  for (auto& field : fields.fields) {
    const std::uint8_t choice = input.Byte();
    if (choice % 4 != 0) {
      field = static_cast<int>(input.Byte()) * (choice % 4 == 3 ? 2 : 1);
    }
  }
  return fields;
}

}  // namespace fuzz
