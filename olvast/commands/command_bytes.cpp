#include "olvast/commands/command_bytes.h"

#include <initializer_list>

namespace olvast::commands {
namespace {

Bytes Join(std::initializer_list<Bytes> rows) {
  Bytes joined;
  for (const Bytes& row : rows) {
    joined.insert(joined.end(), row.begin(), row.end());
  }
  return joined;
}

// `count` copies of `byte`, then a line feed.
Bytes Line(std::uint8_t byte, std::size_t count) {
  Bytes line(count, byte);
  line.push_back(0x0A);
  return line;
}

Bytes Repeated(const Bytes& row, int times) {
  Bytes repeated;
  for (int i = 0; i < times; ++i) {
    repeated.insert(repeated.end(), row.begin(), row.end());
  }
  return repeated;
}

// The byte values from `first` to `last`, ascending.
Bytes Ascending(std::uint8_t first, std::uint8_t last) {
  Bytes values;
  for (int value = first; value <= last; ++value) {
    values.push_back(static_cast<std::uint8_t>(value));
  }
  return values;
}

}  // namespace

const Bytes& PrintTestBytes() {
  static const Bytes bytes = Join({
      {0x1B, 0x40},                // ESC @     initialise
      {0x1B, 0x55, 0x00},          // ESC U 0   unidirectional printing off
      {0x1B, 0x33, 0x0E},          // ESC 3 14  line spacing of 14 motion units
      Repeated(Line('H', 40), 5),  // five lines of 40 "H", each ended by LF
      {0x1B, 0x40},                // ESC @
      {0x1B, 0x64, 0x06},          // ESC d 6   feed six lines
  });
  return bytes;
}

const Bytes& PrintCodePageBytes() {
  static const Bytes bytes = Join({
      {0x1B, 0x40},              // ESC @       initialise
      {0x1C, 0x2E},              // FS .        Kanji mode off
      {0x1B, 0x21, 0x00},        // ESC ! 0     normal characters
      Ascending(0x80, 0xFF),     // the upper half of the code page
      {0x0A, 0x0A},              // LF LF
      {0x1B, 0x21, 0x30},        // ESC ! 0x30  double width and double height
      Ascending(0x80, 0xFF),     // the upper half again
      {0x0A},                    // LF
      {0x1B, 0x40},              // ESC @
      {0x1D, 0x56, 0x41, 0x48},  // GS V A 72   feed 72 motion units, full cut
      {0x1C, 0x26},              // FS &        Kanji mode on
  });
  return bytes;
}

const Bytes& OpenCashBoxBytes() {
  static const Bytes bytes = Join({
      {0x1B, 0x70, 0x00, 0x40, 0x50},  // ESC p 0 64 80  pulse drawer pin 0: on 128 ms, off 160 ms
      {0x0D},                          // CR
  });
  return bytes;
}

const Bytes& CutPaperBytes() {
  static const Bytes bytes = {0x1D, 0x56, 0x42, 0x18};  // GS V B 24  feed 24 units, partial cut
  return bytes;
}

const Bytes& ClearLogoBytes() {
  static const Bytes bytes = Join({
      {0x1C, 0x71, 0x01},        // FS q 1  define one NV image (image 1)
      {0x01, 0x00, 0x01, 0x00},  // 1 x 1 bytes: 8 x 8 dots
      Bytes(8, 0x00),            // blank dots
      {0x01},                    // closing byte, as after a logo download
  });
  return bytes;
}

const PatchedSequence& PrintLogoSequence() {
  static const PatchedSequence sequence{
      Join({
          {0x1B, 0x40},              // ESC @     initialise
          {0x1B, 0x61, 0x01},        // ESC a 1   centre
          {0x1D, 0x54},              // GS T
          {0x1C, 0x70, 0x01, 0x30},  // FS p 1 m  print NV image 1 in mode m (0x30 + zoom)
          {0x1B, 0x40},              // ESC @
      }),
      10};
  return sequence;
}

const PatchedSequence& SetCodePageSequence() {
  static const PatchedSequence sequence{{0x1F, 0x1B, 0x1F, 0xFF, 0x4C, 0x0A, 0x0A}, 4};
  return sequence;
}

const PatchedSequence& SetComPortSequence() {
  static const PatchedSequence sequence{{0x1F, 0x1B, 0x1F, 0xFD, 0x02}, 4};
  return sequence;
}

const PatchedSequence& RepeatPrintSequence() {
  static const PatchedSequence sequence{{0x1F, 0x1B, 0x1F, 0xF4, 0x11, 0x22, 0x33, 0x55}, 7};
  return sequence;
}

Bytes Patched(const PatchedSequence& sequence, int value) {
  Bytes bytes = sequence.stored;
  bytes[sequence.at] = static_cast<std::uint8_t>(value & 0xFF);
  return bytes;
}

}  // namespace olvast::commands
