#pragma once

// The byte sequences of Olvast's printer actions, kept as data: each is written out in
// command_bytes.cpp as the rows it is made of, in sending order.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace olvast::commands {

using Bytes = std::vector<std::uint8_t>;

// Fixed sequences.
const Bytes& PrintTestBytes();      // test print: five lines of "H", 218 bytes
const Bytes& PrintCodePageBytes();  // upper half of the code page, normal and double, 277 bytes
const Bytes& OpenCashBoxBytes();    // drawer pulse
const Bytes& CutPaperBytes();       // feed and partial cut
const Bytes& ClearLogoBytes();      // NV image 1 replaced by one blank 8 x 8 block

// A sequence in which one byte comes from the action's parameter.
struct PatchedSequence {
  Bytes stored;    // as stored, before patching
  std::size_t at;  // position of the byte that the parameter's low eight bits replace
};

const PatchedSequence& PrintLogoSequence();    // print NV image 1, mode 0x30 + zoom
const PatchedSequence& SetCodePageSequence();  // 1F 1B 1F FF: default code page
const PatchedSequence& SetComPortSequence();   // 1F 1B 1F FD: serial baud rate
const PatchedSequence& RepeatPrintSequence();  // 1F 1B 1F F4: repeat printing

// The stored bytes with the parameter's low eight bits at the patch position.
Bytes Patched(const PatchedSequence& sequence, int value);

}  // namespace olvast::commands
