/*
 * Encodes the model text in code page 936 and sends it after a header whose last byte is its
 * length.
 */
#include "protocol/label/model_text.h"

#include <cstdint>
#include <utility>

#include "platform/gbk.h"

namespace protocol::label {

Outcome BuildModelText(std::u16string_view text) {
  Bytes gbk = platform::ToGbk(text);
  if (gbk.size() > kMaxModelTextBytes) {
    return Outcome::Refuse(kModelTextTooLongMessage);
  }
  if (gbk.empty()) {
    return Outcome::Refuse(kModelTextEmptyMessage);
  }
  // The size is at most 32 here, so the one-byte length is exact.
  Bytes header{0x1F, 0x1B, 0x16, 0x0C, static_cast<std::uint8_t>(gbk.size())};
  return Outcome::SendAll({std::move(header), std::move(gbk)});
}

}  // namespace protocol::label
