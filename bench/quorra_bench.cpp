// Quorra against the virtual printer, through the real window:
// - EthernetConnect: the connect press over Ethernet, which reads the printer's 18-byte network
//   answer and fills the fields. Its fixed 80 ms and 100 ms pauses really happen (the printer
//   answers during them), but the benchmark clock is stopped while they last, so the measured
//   time is everything beyond them: the connect, the query, the read, the fields. Goal: 5 ms.
// - FunctionPressOverPty: one print-function press on a mapped COM port, a four-byte write
//   followed by the reconnect (close and open again). The counter transfer_ms is the time the
//   bytes take on the line at its baud rate. Goal: 20 ms beyond that.
// Runs on the offscreen platform unless QT_QPA_PLATFORM is set.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <csignal>
#include <cstdlib>
#include <thread>

#include "platform/neighbour_cache.h"
#include "platform/qt/control_id.h"
#include "platform/qt/ipv4_address_edit.h"
#include "platform/qt/message_service.h"
#include "platform/sleeper.h"
#include "quorra/window/cquorra_dlg.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/virtual_printer_process.h"

namespace {

using quorra::window::CQuorraDlg;

// Sleeps for real with the benchmark clock stopped.
class UntimedSleeper : public platform::Sleeper {
 public:
  explicit UntimedSleeper(benchmark::State& state) : state_(state) {}
  void Sleep(std::chrono::milliseconds duration) override {
    ++pauses;
    state_.PauseTiming();
    std::this_thread::sleep_for(duration);
    state_.ResumeTiming();
  }
  int pauses = 0;

 private:
  benchmark::State& state_;
};

struct Window {
  explicit Window(platform::Sleeper& sleeper)
      : window({messages, sleeper, neighbours}, platform::UiLanguage::English) {
    window.show();
  }
  platform::RecordingMessageService messages;
  platform::RecordingNeighbourCache neighbours;
  CQuorraDlg window;
};

void EthernetConnect(benchmark::State& state) {
  testsupport::VirtualPrinterProcess printer(
      {"--tcp", "127.0.72.1:9100", "--net",
       "127.0.72.1,255.255.255.0,127.0.72.254,02:03:04:0a:fd:09"});
  UntimedSleeper sleeper(state);
  Window w(sleeper);
  const auto& controls = w.window.controls();
  controls.port->setCurrentIndex(controls.port->findText("Ethernet"));
  controls.printerIp->setAddress(127, 0, 72, 1);
  for (auto _ : state) {
    w.window.OnConnectToggle();
    state.PauseTiming();
    const bool filled = w.window.IsConnected() && controls.mac[5]->text() == "09";
    w.window.OnConnectToggle();
    state.ResumeTiming();
    if (!filled) {
      state.SkipWithError("the network answer did not arrive");
      return;
    }
  }
  state.counters["untimed_pauses_per_connect"] =
      benchmark::Counter(sleeper.pauses, benchmark::Counter::kAvgIterations);
}
BENCHMARK(EthernetConnect)->Unit(benchmark::kMillisecond)->Iterations(30);

void FunctionPressOverPty(benchmark::State& state) {
  testsupport::VirtualPrinterProcess printer({"--serial"});
  testsupport::ScopedEnv map("PRINTER_TOOLS_PORT_MAP", "COM7=" + printer.serialPath());
  platform::RecordingSleeper sleeper;
  Window w(sleeper);
  const auto& controls = w.window.controls();
  controls.port->setCurrentText("COM7");
  controls.connect->click();
  if (!w.window.IsConnected()) {
    state.SkipWithError("cannot open the pty");
    return;
  }
  QPushButton* beep = platform::FindControl<QPushButton>(&w.window, 1043);
  std::size_t presses = 0;
  for (auto _ : state) {
    beep->click();
    ++presses;
  }
  if (!w.messages.texts.isEmpty() || !w.window.IsConnected() ||
      printer.WaitForBytes(presses * 4).size() != presses * 4) {
    state.SkipWithError("a press did not reach the printer");
  }
  const int baud = 115200;
  state.counters["transfer_ms"] = 4.0 * 10 * 1000 / baud;
}
BENCHMARK(FunctionPressOverPty)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace

int main(int argc, char** argv) {
  std::signal(SIGPIPE, SIG_IGN);
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  ::setenv("VIRTUAL_PRINTER", VIRTUAL_PRINTER_PATH, 0);
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
