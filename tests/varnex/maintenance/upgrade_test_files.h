#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace testsupport {

// The bytes of an upgrade file for tests: they differ from block to block and inside each
// 2048-byte block, so a block sent from the wrong place, twice or not at all shows.
inline std::vector<std::uint8_t> NumberedBytes(std::size_t size) {
  std::vector<std::uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i) {
    bytes[i] = static_cast<std::uint8_t>((i * 31 + i / 2048) & 0xFF);
  }
  return bytes;
}

// Writes the bytes to a new file at `path` and returns the path.
inline std::string WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  return path;
}

}  // namespace testsupport
