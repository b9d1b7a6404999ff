// printer-setting's start-up time, and `apply` of a 10-setting profile to 100 virtual printers
// (127.0.90.1 to 127.0.90.100): the fleet's wall time must stay within 1.2 times the slowest
// single printer's time times ceil(100 / parallelism), i.e. the printers really are configured
// in parallel. Also: reading a 10,000-line hosts file and a profile of every setting takes at
// most 50 ms, and a refused 50 MB profile costs the tool at most 64 MB of memory (its peak
// resident size, from getrusage). Prints the figures and exits non-zero when a goal is missed.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <sys/resource.h>

#include "cli/hosts.h"
#include "cli/profile.h"
#include "tests/cli/cli_process.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/virtual_printer_process.h"

namespace {

using Clock = std::chrono::steady_clock;

// Together with kParallelism this sets the number of rounds in the bound: (100 + 16 - 1) / 16 = 7
// rounds of at most 16 printers.
constexpr int kPrinters = 100;
constexpr int kParallelism = 16;
constexpr double kStartupGoalMs = 20.0;
constexpr double kReadGoalMs = 50.0;
// The limit is 64 * 1024 = 65536 KiB, in the same unit as ru_maxrss, which Linux reports in
// kilobytes.
constexpr long kRefusedProfileGoalKiB = 64 * 1024;

// The wall time covers the whole child, from before RunCli starts it to after it returns; the exit
// status goes back through the reference so the caller can require 0 as well.
double TimedRunMs(const std::vector<std::string>& arguments, int& status) {
  const auto start = Clock::now();
  status = clitest::RunCli(arguments).status;
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Sorts a copy and takes the element at size / 2, which is the upper middle for an even count: 50
// samples give index 25. Callers always pass at least one sample.
double Median(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  return samples[samples.size() / 2];
}

// Ten lines, one per setting, in the same "key = value" form as kEverySetting.
constexpr const char* kProfile =
    "receipt.print-mode = Chinese\n"
    "receipt.buzzer = OFF\n"
    "receipt.cutter = ON\n"
    "receipt.print-density = Level3_Dark\n"
    "receipt.character-set = GB18030\n"
    "receipt.print-speed = 4\n"
    "receipt.print-width = 80mm\n"
    "label.reprint = OFF\n"
    "bluetooth.name = Counter printer\n"
    "network.gateway = 192.168.1.1\n";

// A profile that sets every setting once (the largest profile there is).
constexpr const char* kEverySetting =
    "receipt.print-mode = Chinese\nreceipt.buzzer = OFF\nreceipt.cutter = ON\n"
    "receipt.serial-baud-rate = 115200\nreceipt.print-density = Level3_Dark\n"
    "receipt.character-set = GB18030\nreceipt.default-character-font = ASCII:12X24\n"
    "receipt.order-reminder = ON\nreceipt.cutter-order-reminder = ON\nreceipt.dhcp = DISABLE\n"
    "receipt.print-speed = 4\nreceipt.usb-multi-port = DISABLE\n"
    "receipt.usb-interface-type = PRINTER\nreceipt.print-width = 80mm\n"
    "label.command-language = TSPL\nlabel.reprint = OFF\nlabel.sensor-intensity = level_2\n"
    "label.supply-voltage = 110-220V\nlabel.direction = 0\nlabel.density = 8\n"
    "label.media-sensor = GAP\nlabel.sensor-tube-type = Counter tube\n"
    "label.paper-size = 100x150\nlabel.paper-size-inch = 4x6\nlabel.model = PKM4x10TB\n"
    "bluetooth.name = Counter printer\nbluetooth.pin = 1234\nbluetooth.baud = 115200\n"
    "network.ip = 127.0.0.50\nnetwork.mask = 255.255.255.0\nnetwork.gateway = 127.0.0.1\n"
    "network.mac = 02:00:00:00:00:50\n";

// The median time of reading the hosts file and the full profile, in this process.
double ReadInputsMs(const std::string& hosts, bool& read) {
  std::vector<double> samples;
  // Eleven passes, so the median is the sixth fastest; each pass parses both inputs from memory.
  for (int i = 0; i < 11; ++i) {
    const auto start = Clock::now();
    const cli::HostList list = cli::ReadHosts(hosts);
    const cli::Profile profile = cli::ReadProfile(kEverySetting);
    samples.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    // Each pass overwrites the flag, so the last pass decides it; a line with a setting after its
    // address still has to count as one host.
    read = list.error.empty() && list.hosts.size() == 10000 && profile.error.empty();
  }
  return Median(samples);
}

}  // namespace

int main() {
  // The third argument 1 replaces any value already in the environment before any child is
  // started.
  setenv("PRINTER_SETTING", PRINTER_SETTING_PATH, 1);
  setenv("VIRTUAL_PRINTER", VIRTUAL_PRINTER_PATH, 1);
  bool met = true;

  // First, while no other child has run: the peak memory of the tool refusing a 50 MB profile.
  {
    testsupport::ScratchDir scratch;
    {
      // The inner scope closes the stream, so the whole file is flushed before the tool opens it.
      std::ofstream big(scratch.File("big.json"));
      big << "[";
      const std::string entry = "{\"setting\": \"receipt.buzzer\", \"value\": \"OFF\"},\n";
      // Each entry is 47 bytes, so the loop stops after 1,115,507 entries, at just over 50 MiB.
      for (std::size_t written = 0; written < 50u * 1024 * 1024; written += entry.size()) {
        big << entry;
      }
      // The closing element follows the last entry's trailing comma and ends the array.
      big << "{}]";
    }
    const auto run = clitest::RunCli({"apply", scratch.File("big.json"), "--port", "usb"});
    // For RUSAGE_CHILDREN, ru_maxrss is the largest peak among all waited-for children, so only
    // this first child may have run when it is read.
    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children);
    std::printf("refused 50 MB profile: status %d, peak resident %ld KiB (goal %ld KiB)\n",
                run.status, children.ru_maxrss, kRefusedProfileGoalKiB);
    // Status 2 is the refusal expected here.
    met = met && run.status == 2 && children.ru_maxrss <= kRefusedProfileGoalKiB;
  }

  std::string tenThousand;
  for (int i = 0; i < 10000; ++i) {
    tenThousand += "127." + std::to_string(i / 250) + "." + std::to_string(i % 250) + ".1:9100";
    tenThousand += i % 2 == 0 ? "\n"
                              : "  network.ip=10." + std::to_string(i / 250) + "." +
                                    std::to_string(i % 250) + ".2  # till\n";
  }
  bool read = false;
  const double readMs = ReadInputsMs(tenThousand, read);
  std::printf(
      "reading a 10,000-line hosts file and a profile of every setting: median %.2f ms "
      "(goal %.0f ms)\n",
      readMs, kReadGoalMs);
  met = met && read && readMs <= kReadGoalMs;

  std::vector<double> startup;
  // Fifty starts; the median is the 26th smallest, and every run must exit with 0.
  for (int i = 0; i < 50; ++i) {
    int status = 0;
    startup.push_back(TimedRunMs({"send", "--list"}, status));
    met = met && status == 0;
  }
  const double startupMs = Median(startup);
  std::printf("start-up (send --list, fork to exit): median %.2f ms, max %.2f ms (goal %.0f ms)\n",
              startupMs, *std::max_element(startup.begin(), startup.end()), kStartupGoalMs);
  met = met && startupMs <= kStartupGoalMs;

  // This scratch directory is separate from the one used for the large profile, which was removed
  // when its block ended.
  testsupport::ScratchDir scratch;
  std::ofstream(scratch.File("profile")) << kProfile;
  std::vector<std::string> listeners;
  std::string allHosts;
  // One virtual printer process gets all 100 "--tcp address:9100" pairs. Each printer also gets a
  // one-line hosts file, used for the single-printer runs.
  for (int i = 1; i <= kPrinters; ++i) {
    const std::string host = "127.0.90." + std::to_string(i);
    listeners.push_back("--tcp");
    listeners.push_back(host + ":9100");
    allHosts += host + "\n";
    std::ofstream(scratch.File("host" + std::to_string(i))) << host << "\n";
  }
  std::ofstream(scratch.File("hosts")) << allHosts;
  // The printers are started only after every file has been written, and they stay up until main
  // returns.
  testsupport::VirtualPrinterProcess printers(listeners);

  std::vector<double> single;
  // Each printer is configured alone with parallelism 1; the slowest of these runs sets the bound.
  for (int i = 1; i <= kPrinters; ++i) {
    int status = 0;
    single.push_back(TimedRunMs({"apply", scratch.File("profile"), "--hosts",
                                 scratch.File("host" + std::to_string(i)), "--parallel", "1"},
                                status));
    met = met && status == 0;
  }
  const double slowestSingle = *std::max_element(single.begin(), single.end());
  int sequentialStatus = 0;
  // The one-at-a-time run over the whole fleet is only printed; just its exit status counts toward
  // the goals.
  const double sequentialMs = TimedRunMs(
      {"apply", scratch.File("profile"), "--hosts", scratch.File("hosts"), "--parallel", "1"},
      sequentialStatus);
  met = met && sequentialStatus == 0;
  std::vector<double> fleet;
  // Five fleet runs; the median is the third.
  for (int i = 0; i < 5; ++i) {
    int status = 0;
    fleet.push_back(TimedRunMs({"apply", scratch.File("profile"), "--hosts", scratch.File("hosts"),
                                "--parallel", std::to_string(kParallelism)},
                               status));
    met = met && status == 0;
  }
  const int rounds = (kPrinters + kParallelism - 1) / kParallelism;
  // Example: with a slowest single run of 10 ms the bound is 1.2 x 10 x 7 = 84 ms.
  const double bound = 1.2 * slowestSingle * rounds;
  const double fleetMs = Median(fleet);
  std::printf("apply, 10 settings, %d printers, parallelism %d: median %.1f ms, max %.1f ms\n",
              kPrinters, kParallelism, fleetMs, *std::max_element(fleet.begin(), fleet.end()));
  std::printf("one printer per run: median %.2f ms; all %d one at a time: %.1f ms\n",
              Median(single), kPrinters, sequentialMs);
  std::printf("slowest single printer %.2f ms; bound 1.2 x %.2f x %d = %.1f ms\n", slowestSingle,
              slowestSingle, rounds, bound);
  met = met && fleetMs <= bound;
  std::printf("%s\n", met ? "goals met" : "GOAL MISSED");
  // The exit code is 0 only when every check above passed.
  return met ? 0 : 1;
}
