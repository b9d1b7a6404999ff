// Olvast's NV logo download of the largest picture accepted (576 x 600, a 43212-byte block) over
// TCP loopback to the virtual printer: building the block and writing it in 2000-byte pieces
// through the Ethernet messenger, against building it and writing it with one plain socket
// write. The pieces should cost at most 1.5 times the single write. The connection is made and
// closed, and the printer's record awaited, with the clock stopped; afterwards every byte the
// printer recorded is checked against the block.
#include <benchmark/benchmark.h>
#include <sys/socket.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "olvast/logo/logo_download.h"
#include "olvast/logo/logo_object.h"
#include "olvast/messengers/messenger_factory.h"
#include "platform/tcp_client.h"
#include "tests/support/virtual_printer_process.h"

namespace {

using olvast::logo::LogoObject;
using olvast::logo::LogoPicture;

constexpr int kWidth = 576;
constexpr int kHeight = 600;

// A grey pattern with about as many dark as light dots.
const LogoPicture& Picture() {
  static const LogoPicture picture = [] {
    LogoPicture made{kWidth, kHeight, {}};
    made.rgb.reserve(static_cast<std::size_t>(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const auto grey = static_cast<std::uint32_t>(x * 7 + y * 13) % 256;
        made.rgb.push_back((grey << 16) | (grey << 8) | grey);
      }
    }
    return made;
  }();
  return picture;
}

std::vector<std::uint8_t> ExpectedBlock() {
  LogoObject logo(Picture());
  return std::vector<std::uint8_t>(logo.data(), logo.data() + logo.size());
}

// Waits (clock stopped) until the printer has recorded `downloads` blocks; false when it did not.
bool AwaitRecord(const testsupport::VirtualPrinterProcess& printer, std::size_t downloads,
                 std::size_t blockSize) {
  return printer.WaitForBytes(downloads * blockSize).size() == downloads * blockSize;
}

// The record holds the block `downloads` times, byte for byte.
void CheckRecord(benchmark::State& state, const testsupport::VirtualPrinterProcess& printer,
                 std::size_t downloads) {
  const std::vector<std::uint8_t> block = ExpectedBlock();
  const std::vector<std::uint8_t> record = printer.Received();
  bool same = record.size() == downloads * block.size();
  for (std::size_t at = 0; same && at < record.size(); at += block.size()) {
    same = std::equal(block.begin(), block.end(), record.begin() + static_cast<long>(at));
  }
  state.counters["verified_bytes"] = same ? static_cast<double>(record.size()) : 0;
  if (!same) {
    state.SkipWithError("the printer's record differs from the blocks sent");
  }
}

void DownloadInPieces(benchmark::State& state) {
  testsupport::VirtualPrinterProcess printer({"--tcp", "127.0.63.1:9100"});
  const olvast::messengers::PortChoice port{
      static_cast<int>(olvast::messengers::PortIndex::Ethernet), 0, 0x7F003F01u};
  const std::size_t blockSize = ExpectedBlock().size();
  std::size_t downloads = 0;
  for (auto _ : state) {
    state.PauseTiming();
    olvast::messengers::MessengerPtr messenger = olvast::messengers::createMessenger(port);
    state.ResumeTiming();
    LogoObject logo(Picture());
    const olvast::logo::DownloadOutcome outcome =
        olvast::logo::DownloadPieces(*messenger, logo, nullptr);
    state.PauseTiming();
    olvast::messengers::releaseMessenger(std::move(messenger));
    if (outcome.result != 0 || !AwaitRecord(printer, ++downloads, blockSize)) {
      state.SkipWithError("the download did not arrive");
      return;
    }
    state.ResumeTiming();
  }
  CheckRecord(state, printer, downloads);
}
BENCHMARK(DownloadInPieces)->Unit(benchmark::kMillisecond)->Iterations(100);

void BuildAndWriteOnce(benchmark::State& state) {
  testsupport::VirtualPrinterProcess printer({"--tcp", "127.0.63.2:9100"});
  const std::size_t blockSize = ExpectedBlock().size();
  std::size_t downloads = 0;
  for (auto _ : state) {
    state.PauseTiming();
    platform::TcpConnection connection = platform::ConnectTcp(0x7F003F02u, 9100);
    state.ResumeTiming();
    LogoObject logo(Picture());
    const ssize_t sent = ::send(connection.socket.get(), logo.data(),
                                static_cast<std::size_t>(logo.size()), MSG_NOSIGNAL);
    state.PauseTiming();
    connection.socket.reset();
    if (sent != logo.size() || !AwaitRecord(printer, ++downloads, blockSize)) {
      state.SkipWithError("the block did not arrive");
      return;
    }
    state.ResumeTiming();
  }
  CheckRecord(state, printer, downloads);
}
BENCHMARK(BuildAndWriteOnce)->Unit(benchmark::kMillisecond)->Iterations(100);

}  // namespace

int main(int argc, char** argv) {
  std::signal(SIGPIPE, SIG_IGN);
  ::setenv("VIRTUAL_PRINTER", VIRTUAL_PRINTER_PATH, 0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
