/*
 * Feeds one channel's bytes through a CommandDecoder and writes each resulting line to the shared
 * log under the channel's name. Receive also records the raw bytes and stores their arrival time,
 * which Tick compares with kQuietTime.
 */
#include "tools/virtual-printer/channel_decoder.h"

#include <algorithm>

namespace virtual_printer {

ChannelDecoder::ChannelDecoder(std::string name, Services& services)
    : name_(std::move(name)), services_(services), decoder_(std::make_unique<CommandDecoder>()) {}

void ChannelDecoder::Receive(std::span<const std::uint8_t> bytes, Clock::time_point now) {
  // std::min keeps the unsigned allowance from wrapping: an allowance of 3 after a 5-byte read
  // becomes 0.
  services_.readAllowance -= std::min(services_.readAllowance, bytes.size());
  lastData_ = now;
  services_.recorder.Record(bytes);
  Show(decoder_->Decode(bytes));
}

void ChannelDecoder::EndOfSend() {
  Show(decoder_->EndOfSend());
}

void ChannelDecoder::Tick(Clock::time_point now) {
  if (decoder_->HasPending() && now - lastData_ >= kQuietTime) {
    Show(decoder_->Flush());
  }
}

void ChannelDecoder::FlushAll() {
  Show(decoder_->Flush());
}

std::unique_ptr<CommandDecoder> ChannelDecoder::TakeDecoder() {
  auto taken = std::move(decoder_);
  // A fresh decoder replaces the taken one, so this channel can still decode bytes that arrive
  // later.
  decoder_ = std::make_unique<CommandDecoder>();
  return taken;
}

void ChannelDecoder::Adopt(std::unique_ptr<CommandDecoder> decoder) {
  decoder_ = std::move(decoder);
}

void ChannelDecoder::Show(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    services_.log.Line(name_, line);
  }
}

}  // namespace virtual_printer
