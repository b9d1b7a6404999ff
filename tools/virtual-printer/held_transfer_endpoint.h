#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "tools/virtual-printer/endpoint.h"

namespace virtual_printer {

// A FIFO standing in for a USB printer node whose transfers end only when the printer takes
// the bytes. The USB printer driver returns from a non-blocking write as soon as it has submitted
// the transfer, and closing the node cancels a transfer still pending; here a write is taken
// into the FIFO at once, the printer reads it (ends the transfer) only `hold` later, or never,
// and what it still holds when every writer has closed the node is dropped unread. A writer
// that waits until the FIFO is empty before it closes therefore gets its bytes to the printer;
// one that closes at once loses them, as it would on a real printer.
class HeldTransferEndpoint : public Endpoint {
 public:
  // Opens the existing FIFO at `path` for reading only, so that the writers' closes show.
  static std::unique_ptr<HeldTransferEndpoint> Open(const std::string& path,
                                                    const std::string& name,
                                                    std::chrono::milliseconds hold,
                                                    Services& services, std::string& error);
  ~HeldTransferEndpoint() override;

  int Fd() const override { return fd_; }
  // Nothing is read while a transfer is held; the hang-up of the last writer still wakes it.
  short Events() const override;
  void OnReadable(Clock::time_point now) override;
  void OnTick(Clock::time_point now) override;
  void OnStop() override { channel_.FlushAll(); }

 private:
  HeldTransferEndpoint(int fd, std::string path, std::chrono::milliseconds hold,
                       const std::string& name, Services& services);

  bool Due(Clock::time_point now) const;
  // Reads everything the FIFO holds; handed to the printer, or dropped.
  void Take(Clock::time_point now, bool toPrinter);
  // Opens the FIFO afresh once every writer has gone, so that poll stops reporting the hang-up.
  void Reopen();

  int fd_;
  std::string path_;
  std::chrono::milliseconds hold_;
  bool holding_ = false;
  Clock::time_point heldSince_{};
  ChannelDecoder channel_;
};

}  // namespace virtual_printer
