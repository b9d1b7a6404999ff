/*
 * Converts to and from GBK through the generic code-set functions, under a code-set name that
 * tests may replace before converting.
 */
#include "platform/gbk.h"

namespace platform {
namespace {

const char* gbkName = "CP936";

}  // namespace

std::vector<std::uint8_t> ToGbk(std::u16string_view text) {
  return ToCodeSet(text, gbkName);
}

std::u16string FromGbk(const std::vector<std::uint8_t>& bytes) {
  return FromCodeSet(bytes, gbkName);
}

void SetGbkCodeSetName(const char* name) {
  gbkName = name;
}

}  // namespace platform
