// A 2 MB font library over TCP loopback against the virtual printer, through the real main window
// and upgrade page: the announce and 1,024 blocks, each on a connection of its own that is held
// 100 ms before it closes. Measured: the time per block beyond the pauses the sending keeps
// (the 100 ms after each send and the page's closing hold), and how long the GUI thread was held
// during the transfer: the longest time between two rounds of its event loop and the longest
// single event. Every byte is checked in the printer's record. The pauses are real (about 103 s in
// all), so the printer has the time it has in use.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QTimer>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <thread>

#include "platform/qt/file_dialog_service.h"
#include "platform/qt/ipv4_address_edit.h"
#include "platform/qt/message_service.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/virtual_printer_process.h"
#include "tests/varnex/maintenance/upgrade_test_files.h"
#include "varnex/app/cvarnex_dlg.h"
#include "varnex/maintenance/cdlig_up.h"

namespace {

using Clock = std::chrono::steady_clock;

// Pauses for real and adds up what was asked, from any thread.
class CountingSleeper final : public platform::Sleeper {
 public:
  void Sleep(std::chrono::milliseconds duration) override {
    asked_ += duration.count();
    std::this_thread::sleep_for(duration);
  }
  std::chrono::milliseconds asked() const { return std::chrono::milliseconds(asked_.load()); }
  void Reset() { asked_ = 0; }

 private:
  std::atomic<long long> asked_{0};
};

// The GUI thread while an upgrade runs: the longest time between two rounds of its event loop
// (on a busy machine this also holds the time the thread waited for a processor), and the
// longest time one event took to handle, which is how long the program's own work held the
// thread.
class GuiWatch {
 public:
  GuiWatch() {
    tick_.setInterval(2);
    QObject::connect(&tick_, &QTimer::timeout, &tick_,
                     [this] { longestGap_ = std::max(longestGap_, since_.restart()); });
  }
  void Start() {
    since_.start();
    tick_.start();
  }
  qint64 longestGapMs() const { return longestGap_; }

 private:
  QTimer tick_;
  QElapsedTimer since_;
  qint64 longestGap_ = 0;
};

// Times every event the application delivers while `timing` is set: the longest in wall time,
// and the most processor time the GUI thread spent on one (which leaves out the time the thread
// was waiting for a processor while handling it).
class TimingApplication final : public QApplication {
 public:
  using QApplication::QApplication;
  bool notify(QObject* receiver, QEvent* event) override {
    if (!timing) {
      return QApplication::notify(receiver, event);
    }
    QElapsedTimer clock;
    clock.start();
    const double cpuBefore = ThreadCpuMs();
    const bool handled = QApplication::notify(receiver, event);
    longestEventMs = std::max(longestEventMs, clock.elapsed());
    mostEventCpuMs = std::max(mostEventCpuMs, ThreadCpuMs() - cpuBefore);
    return handled;
  }
  bool timing = false;
  qint64 longestEventMs = 0;
  double mostEventCpuMs = 0;

 private:
  static double ThreadCpuMs() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
  }
};

void FontLibraryOverTcp(benchmark::State& state) {
  testsupport::VirtualPrinterProcess printer({"--tcp", "127.0.41.1:9100"});
  testsupport::ScratchDir dir;
  const std::vector<std::uint8_t> file = testsupport::NumberedBytes(2 * 1024 * 1024);
  const std::string path = testsupport::WriteBytes(dir.File("font.bin"), file);

  platform::RecordingMessageService messages;
  platform::ScriptedFileDialogService files;
  CountingSleeper sleeper;
  varnex::app::CVarnexDlg window({messages, files, sleeper}, platform::UiLanguage::English);
  window.show();
  auto* ports = window.findChild<QComboBox*>("1001");
  ports->setCurrentIndex(ports->findText("Ethernet"));
  window.findChild<platform::Ipv4AddressEdit*>("1005")->setAddress(127, 0, 41, 1);
  window.findChild<QPushButton*>("1006")->click();
  if (!window.IsConnected()) {
    state.SkipWithError("cannot connect to the virtual printer");
    return;
  }
  varnex::maintenance::CDligUP* page = window.upgradePage();
  // The page is on show, as when the user presses its button; the first painting of the window
  // and the page happens here, not inside the measured transfer.
  page->show();
  QApplication::processEvents();

  bool completed = false;
  for (auto _ : state) {
    files.answers << QString::fromStdString(path);
    sleeper.Reset();
    GuiWatch watch;
    QEventLoop loop;
    QObject::connect(page, &varnex::maintenance::CDligUP::upgradeEnded, &loop, [&](bool done) {
      completed = done;
      loop.quit();
    });
    QTimer::singleShot(std::chrono::seconds(300), &loop, &QEventLoop::quit);
    auto* application = static_cast<TimingApplication*>(QCoreApplication::instance());
    const auto start = Clock::now();
    page->OnFontLibraryUpgrade();
    watch.Start();
    application->timing = true;
    loop.exec();
    application->timing = false;
    const auto elapsed = Clock::now() - start;
    state.SetIterationTime(std::chrono::duration<double>(elapsed).count());

    const auto beyond = elapsed - sleeper.asked() - varnex::maintenance::kCompletedHold;
    state.counters["beyond_pauses_ms_per_block"] =
        std::chrono::duration<double, std::milli>(beyond).count() / 1024.0;
    state.counters["pauses_s"] = std::chrono::duration<double>(sleeper.asked()).count();
    state.counters["gui_longest_gap_ms"] = static_cast<double>(watch.longestGapMs());
    state.counters["gui_longest_event_ms"] = static_cast<double>(application->longestEventMs);
    state.counters["gui_most_event_cpu_ms"] = application->mostEventCpuMs;
  }
  std::vector<std::uint8_t> expected = {0x1F, 0x1B, 0x16, 0x08};
  expected.insert(expected.end(), file.begin(), file.end());
  const bool verified = completed && messages.texts.isEmpty() &&
                        printer.WaitForBytes(expected.size(), std::chrono::seconds(10)) == expected;
  state.counters["bytes_verified"] = verified ? static_cast<double>(expected.size()) : 0.0;
  if (!verified) {
    state.SkipWithError("the printer's record differs from the announce and the 2 MB sent");
  }
}
BENCHMARK(FontLibraryOverTcp)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  std::signal(SIGPIPE, SIG_IGN);
  ::setenv("VIRTUAL_PRINTER", VIRTUAL_PRINTER_PATH, 0);
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  TimingApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
