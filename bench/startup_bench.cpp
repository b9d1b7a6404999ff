// Start-up time and resident memory of Varnex, Olvast and Quorra against a bare Qt window (a
// QLabel), measured in the same run: each sample is a fresh process that builds its window, shows
// it, waits until it is painted, reports its resident memory and ends at once (tearing down is no
// part of start-up). The kinds of process alternate so that machine noise hits all alike; the
// figures are medians. Runs on the offscreen platform unless QT_QPA_PLATFORM is set (e.g. xcb under
// xvfb-run). STARTUP_PHASES=1 prints each child's phases; STARTUP_SMAPS=DIR writes each child's
// /proc/self/smaps there.
//
// Wall clock of one child (offscreen, STARTUP_PHASES=1, quiet machine): the bare window is built
// in 0.1 ms and painted in 4.7 ms; Varnex's window takes ~12 ms to build and ~12 ms to lay out and
// paint.
// Where Varnex's extra start-up went before the levers below (callgrind instruction counts of one
// child, offscreen, English; bare window 48.8 M in all, Varnex 151 M):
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
// Varnex now builds only the receipt page with its window; the label, wireless and WiFi pages are
// built when their tab is first chosen, and the upgrade page when first asked for. The window
// keeps room for the largest page from the start (a per-language size that a test compares with
// the four pages' own size hints), so no page built later changes its size or any pixel.
//
// Levers taken, each measured under xcb (median of 21, memory against the bare window's 28.4 MB),
// Varnex from 1.25 time and 38.2 MB (1.34):
//   - hidden pages built on first choice of their tab, the upgrade page on first use: 37.7 MB
//     with the next lever;
//   - the address fields' validator without a regular expression: pcre2 and its compiled
//     pattern no longer at start, -0.47 MB (in all three programs);
//   - a 64 kB cache for the style's pictures of controls: Fusion keeps a picture of every
//     drop-down list's frame (18 kB each, some 600 kB for the receipt page's lists of many
//     widths); with a small cache they are drawn again on a repaint, -0.5 MB;
//   - the style's pictures (group box frame, the menu bar's overflow arrow) read by the built-in
//     PNG reader: Fusion reads them through an image reader that loads every image plugin
//     (gif, ico, jpeg and libjpeg) to ask whether it knows the file, -0.26 MB (Olvast's own
//     XPM icons are read the same way now).
// Result under xcb, two runs: Varnex 1.18-1.26 time, 36.7 MB (1.30); Olvast 1.06-1.16, 1.10;
// Quorra 1.16-1.20, 1.21. Offscreen: Varnex 1.59 time and 1.34 memory (was 2.36-2.53 and 1.45),
// Olvast 1.22 and 1.12, Quorra 1.52 and 1.24.
// What remains of Varnex's extra memory: the CJK font 3.0 MB (the English tab caption "Bluetooth、
// Network Port Set" needs its ideographic comma at the first paint; the font's auto-hinter reads
// some 38 places of the glyph table for its CJK metrics and the kernel maps 64 kB around each
// read, so 600 pages of the file are resident), the backing store of the larger window 1.65 MB,
// code pages of Qt Widgets and Gui touched by more kinds of widget 1.7 MB, heap 1 MB.
// Left alone: the list size hints still measure every entry (time, not memory; the ratio is met
// without it).
//
// What the bare window costs sets the scale: 48.8 M instructions, of which the dynamic linker takes
// 15.8 M and fontconfig's start 24.3 M; its own building, layout and paint are under 1 M. A time
// ratio of 1.3 therefore leaves about 15 M instructions (some 6 ms) for a whole dialog's widgets,
// their layout and their first paint; each of the three windows needs more than that on its own.
// Olvast (79.6 M): building its controls ~8 M (the IPv4 control, five lists), layout ~9.4 M, of
// which the lists' size hints (the width of every entry) ~7 M, paint 8.2 M, the window icon (an
// XPM) 2.4 M. Memory +3.4 MB: the larger window's backing store and more pages of Qt Widgets
// (0.7 MB each), heap 0.5 MB, and the gif, ico and jpeg image plugins with libjpeg, which Qt's
// Fusion style pulls in while painting a group box (it loads one of its own pixmaps by probing
// every image plugin; no code of ours asks for an image library).
// Quorra (105.9 M): building 16 M (group boxes ask the title font for its metrics at
// construction; the extra-bold title loads DejaVuSans-Bold), layout 13 M, paint 27 M (nine group
// boxes and their frames, drawn by the style). Memory +6.5 MB: the backing store of its window
// (1.85 MB, the window is many times the bare label's area), more of Qt Widgets 1.6 MB, heap
// 1.05 MB, the bold font 0.2 MB and the same image plugins.
// Under xcb the shared costs grow (the connection to the X server, its round trips, the backing
// store in shared memory): the bare window takes 58-115 ms instead of 13-40 ms, so the ratios are
// smaller. The figures above these levers (same machine, xcb): time Varnex 1.22-1.41, Olvast
// 1.05-1.09, Quorra 1.15-1.30; memory Varnex 1.39, Olvast 1.11, Quorra 1.23.
#include <fcntl.h>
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

#include "olvast/app/cprinter_dlg.h"
#include "platform/neighbour_cache.h"
#include "platform/qt/event_sleeper.h"
#include "platform/qt/file_dialog_service.h"
#include "platform/qt/message_service.h"
#include "platform/qt/widget_setup.h"
#include "platform/sleeper.h"
#include "quorra/window/cquorra_dlg.h"
#include "varnex/app/application_setup.h"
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
  if (const char* directory = std::getenv("STARTUP_SMAPS")) {  // where the memory is, per mapping
    std::ifstream smaps("/proc/self/smaps");
    std::ofstream(std::string(directory) + "/" + kind + ".smaps") << smaps.rdbuf();
  }
  std::printf("%ld\n", ResidentKilobytes());
  std::fflush(stdout);
  const auto ms = [](auto d) { return std::chrono::duration<double, std::milli>(d).count(); };
  if (std::getenv("STARTUP_PHASES") != nullptr) {
    std::fprintf(stderr, "%s: application %.1f ms, window %.1f ms, paint %.1f ms\n", kind,
                 ms(marks[1] - marks[0]), ms(marks[2] - marks[1]), ms(painted - marks[2]));
  }
  std::_Exit(0);
}

// Builds the window of one kind of process and ends the process once it is painted.
[[noreturn]] void BuildAndPaint(const char* kind, std::array<Clock::time_point, 3>& marks) {
  platform::BoxMessageService messages;
  if (std::strcmp(kind, "varnex") == 0) {
    platform::QtFileDialogService files;
    platform::ThreadSleeper sleeper;
    varnex::app::SetUpApplication();  // as the program does before its window
    varnex::app::CVarnexDlg window({messages, files, sleeper}, platform::UiLanguage::English);
    marks[2] = Clock::now();
    ShowAndWaitForPaint(window);
    ReportPainted(kind, marks);
  }
  if (std::strcmp(kind, "olvast") == 0) {
    platform::QtFileDialogService files;
    platform::SetUpWidgets();  // as the program does before its window
    olvast::app::CprinterDlg window({messages, files});
    marks[2] = Clock::now();
    ShowAndWaitForPaint(window);
    ReportPainted(kind, marks);
  }
  platform::EventSleeper sleeper;
  platform::IpNeighbourFlush neighbours;
  platform::SetUpWidgets();  // as the program does before its window
  quorra::window::CQuorraDlg window({messages, sleeper, neighbours}, platform::UiLanguage::English);
  marks[2] = Clock::now();
  ShowAndWaitForPaint(window);
  ReportPainted(kind, marks);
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
  BuildAndPaint(kind, marks);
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
    if (std::getenv("STARTUP_PHASES") == nullptr) {  // Qt's start-up warnings are noise here
      const int devNull = ::open("/dev/null", O_WRONLY);
      ::dup2(devNull, STDERR_FILENO);
    }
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

constexpr std::array<const char*, 3> kPrograms = {"varnex", "olvast", "quorra"};
constexpr std::array<const char*, 3> kProgramNames = {"Varnex", "Olvast", "Quorra"};
// Each program's median against the bare window's, time to the first painted window and
// resident memory then.
constexpr double kTimeGoal = 1.30;
constexpr double kMemoryGoal = 1.30;

}  // namespace

int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  if (argc >= 3 && std::strcmp(argv[1], "--child") == 0) {
    return RunChild(argv[2], argc, argv);
  }
  const int runs = argc >= 2 ? std::max(3, std::atoi(argv[1])) : 21;
  std::vector<double> bareTimes, bareRss;
  std::array<std::vector<double>, kPrograms.size()> times, rss;
  RunOnce(argv[0], "bare");  // warm the file cache
  for (const char* program : kPrograms) {
    RunOnce(argv[0], program);
  }
  for (int i = 0; i < runs; ++i) {
    const Sample bare = RunOnce(argv[0], "bare");
    bareTimes.push_back(bare.milliseconds);
    bareRss.push_back(static_cast<double>(bare.residentKb));
    for (std::size_t p = 0; p < kPrograms.size(); ++p) {
      const Sample sample = RunOnce(argv[0], kPrograms[p]);
      times[p].push_back(sample.milliseconds);
      rss[p].push_back(static_cast<double>(sample.residentKb));
    }
  }
  std::printf("platform: %s, runs: %d each, medians (goal: time <= %.2f, memory <= %.2f)\n",
              std::getenv("QT_QPA_PLATFORM"), runs, kTimeGoal, kMemoryGoal);
  std::printf("bare Qt window: %.1f ms to first paint, %.0f kB resident\n", Median(bareTimes),
              Median(bareRss));
  bool met = true;
  for (std::size_t p = 0; p < kPrograms.size(); ++p) {
    const double timeRatio = Median(times[p]) / Median(bareTimes);
    const double memoryRatio = Median(rss[p]) / Median(bareRss);
    met = met && timeRatio <= kTimeGoal && memoryRatio <= kMemoryGoal;
    std::printf("%s: %.1f ms, time ratio %.3f; %.0f kB, memory ratio %.3f\n", kProgramNames[p],
                Median(times[p]), timeRatio, Median(rss[p]), memoryRatio);
  }
  std::printf("%s\n", met ? "goals met" : "goals missed");
  return met ? 0 : 1;
}
