#pragma once

#include <cstdint>
#include <vector>

namespace olvast::messengers {
class Messenger;
}

namespace olvast::commands {

// A printer action as a byte sequence: where the bytes are and how many. A subclass per action
// fixes its bytes when it is made; a plain Cmd is given them with setData and setLength, and
// also serves as the buffer a reply is read into. The base never frees what data points to.
class Cmd {
 public:
  Cmd() = default;
  Cmd(const Cmd&) = delete;
  Cmd& operator=(const Cmd&) = delete;
  virtual ~Cmd() = default;

  int length() const { return length_; }
  std::uint8_t* data() const { return data_; }
  void setLength(int length) { length_ = length; }
  void setData(std::uint8_t* data) { data_ = data; }

 protected:
  // Makes the command carry these bytes, held by the command itself.
  void hold(std::vector<std::uint8_t> bytes);

 private:
  std::uint8_t* data_ = nullptr;
  int length_ = 0;
  std::vector<std::uint8_t> held_;
};

// Sends commands through a messenger it does not own.
class CmdInvoker {
 public:
  explicit CmdInvoker(messengers::Messenger& messenger) : messenger_(messenger) {}

  // Writes the command's bytes and waits until they have reached the printer; the messenger's
  // result (0 on success).
  int send(const Cmd& command);
  // Reads the command's length of bytes into its data; the messenger's result.
  int receive(Cmd& command);

 private:
  messengers::Messenger& messenger_;
};

}  // namespace olvast::commands
