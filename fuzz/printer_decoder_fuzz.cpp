// The virtual printer's decoder on any byte stream, cut into chunks as reads would cut it.
#include <span>

#include "tools/virtual-printer/command_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  virtual_printer::CommandDecoder decoder;
  std::size_t pos = 0;
  while (pos < size) {
    // The first byte of each piece says how long the piece is.
    const std::size_t length = std::min<std::size_t>(size - pos - 1, data[pos] + 1u);
    decoder.Decode(std::span(data + pos + 1, length));
    pos += 1 + length;
    if (pos < size && data[pos - 1] == 0x0A) {
      decoder.EndOfSend();
    }
  }
  decoder.Flush();
  return 0;
}
