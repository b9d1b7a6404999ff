// Start-up time and resident memory of Varnex against a bare Qt window (a QLabel), measured in the
// same run: each sample is a fresh process that builds its window, shows it, waits until it is
// painted, reports its resident memory and ends at once (tearing down is no part of start-up).
// The two kinds of process alternate so that machine noise hits both alike; the figures are
// medians. Runs on the offscreen platform unless QT_QPA_PLATFORM is set (e.g. xcb under
// xvfb-run). STARTUP_PHASES=1 prints each child's phases.
//
// Wall clock of one child (offscreen, STARTUP_PHASES=1, quiet machine): the bare window is built
// in 0.1 ms and painted in 4.7 ms; Varnex's window takes ~12 ms to build and ~12 ms to lay out and
// paint.
// Where Varnex's extra start-up goes (callgrind instruction counts of one child, offscreen,
// English; bare window 48.8 M in all, Varnex 151 M):
//   - libraries: none extra. Both kinds load the same Qt Core/Gui/Widgets (the program links no
//     network or image library; the pages' logic is static), about 16 M before main each.
//   - fonts and style: fontconfig start (FcInit, ~26 M) is paid by both, the bare window in its
//     paint, Varnex at its first widget. Tab caption 109 "Bluetooth、Network Port Set" holds an
//     ideographic comma, so the English window also opens the CJK font (wqy-microhei) for the tab
//     bar; text shaping (harfbuzz) of all captions and list entries is ~66 M of the total.
//   - building the four tab pages: ~20 M (label 8.2 M, wireless 4.8 M, receipt 3.5 M, WiFi
//     3.4 M), adding them to the tab widget ~8.6 M, applying the page look ~3 M, menu bar ~2.5 M.
//   - showing: the fixed-size layout asks every widget of all four pages for its size hint
//     (~34 M, most of it text widths of list entries); painting the receipt page ~31 M, of which
//     the gradient buttons ~10 M.
//   - string table 0.3 M (parsed once), sysfs port scan 0.56 M (once, at start), the window icon
//     0.3 M, the hidden upgrade page 0.3 M: below 1 % each.
// Resident memory (smaps at the end of a child): bare 25.1 MB, Varnex 34.7 MB; the difference is
// the CJK font 3.0 MB, heap 2.6 MB (the widgets of four pages and two menus), more pages of
// libQt6Widgets 1.7 MB, Gui and Core 0.8 MB, and the program's own code.
//
// The pages must be built before the first paint: the window has a fixed size, the largest size
// hint of the four pages (the label page sets the English width, 746 px against the receipt
// page's 636 px; the WiFi page the Chinese width), so a page built on first show would widen the
// window when its tab is chosen. Building them on demand measured 114 M instead of 151 M and
// 34.5 MB instead of 36.3 MB, and changed the window's width in six of the eight tab screenshots.
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/qt/file_dialog_service.h"
#include "platform/qt/message_service.h"
#include "platform/sleeper.h"
#include "varnex/app/cvarnex_dlg.h"

namespace {

using Clock = std::chrono::steady_clock;

long ResidentKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) {
      return std::atol(line.c_str() + 6);
    }
  }
  return -1;
}

// Shows the window and returns once its first paint has happened.
void ShowAndWaitForPaint(QWidget& window) {
  window.show();
  QImage target(1, 1, QImage::Format_RGB32);
  window.render(&target);  // forces a full paint of the window tree
  QApplication::processEvents();
}

// Reports the resident memory and the phases of a child that has painted its window, then ends
// the process at once: tearing the window down is no part of start-up.
[[noreturn]] void ReportPainted(const char* kind, const std::array<Clock::time_point, 3>& marks) {
  const auto painted = Clock::now();
  std::printf("%ld\n", ResidentKilobytes());
  std::fflush(stdout);
  const auto ms = [](auto d) { return std::chrono::duration<double, std::milli>(d).count(); };
  if (std::getenv("STARTUP_PHASES") != nullptr) {
    std::fprintf(stderr, "%s: application %.1f ms, window %.1f ms, paint %.1f ms\n", kind,
                 ms(marks[1] - marks[0]), ms(marks[2] - marks[1]), ms(painted - marks[2]));
  }
  std::_Exit(0);
}

int RunChild(const char* kind, int argc, char** argv) {
  std::array<Clock::time_point, 3> marks{};  // process start, application ready, window built
  marks[0] = Clock::now();
  QApplication application(argc, argv);
  marks[1] = Clock::now();
  if (std::strcmp(kind, "bare") == 0) {
    QLabel window(QStringLiteral("bare"));
    marks[2] = Clock::now();
    ShowAndWaitForPaint(window);
    ReportPainted(kind, marks);
  }
  platform::BoxMessageService messages;
  platform::QtFileDialogService files;
  platform::ThreadSleeper sleeper;
  varnex::app::CVarnexDlg window({messages, files, sleeper}, platform::UiLanguage::English);
  marks[2] = Clock::now();
  ShowAndWaitForPaint(window);
  ReportPainted(kind, marks);
}

struct Sample {
  double milliseconds;
  long residentKb;
};

Sample RunOnce(const char* self, const char* kind) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) {
    std::perror("pipe");
    std::exit(1);
  }
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(pipeEnds[1], STDOUT_FILENO);
    ::execl(self, self, "--child", kind, static_cast<char*>(nullptr));
    std::_Exit(127);
  }
  ::close(pipeEnds[1]);
  char buffer[64] = {};
  const ssize_t n = ::read(pipeEnds[0], buffer, sizeof buffer - 1);
  const auto end = std::chrono::steady_clock::now();  // the child has painted its window
  int status = 0;
  ::waitpid(pid, &status, 0);
  ::close(pipeEnds[0]);
  return {std::chrono::duration<double, std::milli>(end - start).count(),
          n > 0 ? std::atol(buffer) : -1};
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  if (argc >= 3 && std::strcmp(argv[1], "--child") == 0) {
    return RunChild(argv[2], argc, argv);
  }
  const int runs = argc >= 2 ? std::max(3, std::atoi(argv[1])) : 21;
  std::vector<double> bareTimes, varnexTimes, bareRss, varnexRss;
  RunOnce(argv[0], "bare");  // warm the file cache
  RunOnce(argv[0], "varnex");
  for (int i = 0; i < runs; ++i) {
    const Sample bare = RunOnce(argv[0], "bare");
    const Sample varnex = RunOnce(argv[0], "varnex");
    bareTimes.push_back(bare.milliseconds);
    varnexTimes.push_back(varnex.milliseconds);
    bareRss.push_back(static_cast<double>(bare.residentKb));
    varnexRss.push_back(static_cast<double>(varnex.residentKb));
  }
  const double timeRatio = Median(varnexTimes) / Median(bareTimes);
  const double rssRatio = Median(varnexRss) / Median(bareRss);
  std::printf("platform: %s, runs: %d each, medians\n", std::getenv("QT_QPA_PLATFORM"), runs);
  std::printf(
      "start-up to first painted window: bare Qt %.1f ms, Varnex %.1f ms, ratio %.2f "
      "(goal <= 1.30)\n",
      Median(bareTimes), Median(varnexTimes), timeRatio);
  std::printf(
      "resident memory after start: bare Qt %.0f kB, Varnex %.0f kB, ratio %.2f "
      "(goal <= 1.20)\n",
      Median(bareRss), Median(varnexRss), rssRatio);
  return 0;
}
