// A search of the discovery page answered by many printers at once, through real UDP sockets:
// the virtual printer answers one search as N distinct printers. Measured per search:
//   manual time (first_to_all): from the first row listed to all N listed;
//   search_to_all_ms:           from pressing Find to all N listed;
//   max_gui_gap_ms:             the longest the GUI thread went without serving a 1 ms
//                               heartbeat timer (wall clock: on a loaded machine this includes
//                               the time the system gave the thread no processor);
//   max_handling_ms:            the longest the GUI thread worked on one posted batch of
//                               replies (its own processor time), i.e. what the page itself
//                               holds the window up for.
// The pure handling of N replies (rules and list, no window, no socket) is measured as well, to
// show that it grows linearly. The process runs in a network namespace of its own (as root),
// so binding port 6001 disturbs nothing; requests go to the printer's own 127.0.30.x address.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTableView>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "protocol/discovery/datagram_rules.h"
#include "tests/support/page_test_context.h"
#include "tests/support/private_network.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/virtual_printer_process.h"
#include "varnex/discovery/cdlalog_udp.h"

namespace {

using protocol::discovery::Bytes;

constexpr int kDeadlineMs = 10000;

struct SearchTimes {
  double firstToAllMs = 0;
  double searchToAllMs = 0;
  double maxGuiGapMs = 0;
  double maxHandlingMs = 0;
  int rows = 0;
};

double ThreadCpuMs() {
  timespec now{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

SearchTimes OneSearch(int printers) {
  testsupport::PageTestContext ctx;
  int searchCount = 0;
  SearchTimes times;
  // Slots run in the order they were connected: the first before the page's, the second after.
  auto endpoint = varnex::discovery::OpenUdpEndpoint();
  double handlingStart = 0;
  QObject::connect(endpoint.get(), &varnex::discovery::DiscoveryEndpoint::received, endpoint.get(),
                   [&handlingStart] { handlingStart = ThreadCpuMs(); });
  varnex::discovery::DiscoveryEndpoint& watched = *endpoint;
  varnex::discovery::CDlalogUDP page(ctx.context, std::move(endpoint), searchCount);
  QObject::connect(
      &watched, &varnex::discovery::DiscoveryEndpoint::received, &page, [&times, &handlingStart] {
        times.maxHandlingMs = std::max(times.maxHandlingMs, ThreadCpuMs() - handlingStart);
      });
  page.show();
  QApplication::processEvents();
  auto* list = varnex::controls::FindControl<QTableView>(&page, 1088);
  QAbstractItemModel* model = list->model();

  QElapsedTimer clock;
  qint64 firstRowNs = -1;
  qint64 lastBeatNs = 0;
  qint64 longestGapNs = 0;
  QEventLoop loop;
  QObject::connect(model, &QAbstractItemModel::rowsInserted, &loop, [&] {
    if (firstRowNs < 0) {
      firstRowNs = clock.nsecsElapsed();
    }
    if (model->rowCount() >= printers) {
      loop.quit();
    }
  });
  QTimer heartbeat;
  heartbeat.setTimerType(Qt::PreciseTimer);
  heartbeat.setInterval(1);
  QObject::connect(&heartbeat, &QTimer::timeout, &loop, [&] {
    const qint64 now = clock.nsecsElapsed();
    longestGapNs = std::max(longestGapNs, now - lastBeatNs);
    lastBeatNs = now;
  });
  QTimer::singleShot(kDeadlineMs, &loop, &QEventLoop::quit);

  clock.start();
  heartbeat.start();
  page.OnFindPrinter();
  loop.exec();
  const qint64 doneNs = clock.nsecsElapsed();
  longestGapNs = std::max(longestGapNs, doneNs - lastBeatNs);
  page.reject();

  times.rows = model->rowCount();
  times.searchToAllMs = static_cast<double>(doneNs) / 1e6;
  times.firstToAllMs = static_cast<double>(doneNs - std::max<qint64>(firstRowNs, 0)) / 1e6;
  times.maxGuiGapMs = static_cast<double>(longestGapNs) / 1e6;
  return times;
}

void SearchAnsweredBy(benchmark::State& state) {
  const int printers = static_cast<int>(state.range(0));
  const std::string address = "127.0.30." + std::to_string(20 + state.range(1));
  testsupport::VirtualPrinterProcess printer(
      {"--udp", address, "--udp-printers", std::to_string(printers)});
  testsupport::ScopedEnv broadcast("PRINTER_TOOLS_BROADCAST", address);
  double searchToAll = 0;
  double worstGap = 0;
  double worstHandling = 0;
  for (auto _ : state) {
    const SearchTimes times = OneSearch(printers);
    if (times.rows != printers) {
      state.SkipWithError(("only " + std::to_string(times.rows) + " rows listed").c_str());
      return;
    }
    state.SetIterationTime(times.firstToAllMs / 1e3);
    searchToAll += times.searchToAllMs;
    worstGap = std::max(worstGap, times.maxGuiGapMs);
    worstHandling = std::max(worstHandling, times.maxHandlingMs);
  }
  state.counters["search_to_all_ms"] =
      benchmark::Counter(searchToAll, benchmark::Counter::kAvgIterations);
  state.counters["max_gui_gap_ms"] = worstGap;
  state.counters["max_handling_ms"] = worstHandling;
}
BENCHMARK(SearchAnsweredBy)
    ->Args({1000, 1})
    ->Args({10000, 2})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The rules and the list alone: N distinct search replies turned into N rows.
void ListReplies(benchmark::State& state) {
  const auto count = static_cast<std::uint32_t>(state.range(0));
  std::vector<Bytes> replies;
  for (std::uint32_t k = 0; k < count; ++k) {
    Bytes reply = {0,
                   0,
                   1,
                   0,
                   0,
                   0,
                   0x03,
                   0x08,
                   0x18,
                   1,
                   0,
                   0,
                   0,
                   0x02,
                   0x50,
                   static_cast<std::uint8_t>(k >> 16),
                   static_cast<std::uint8_t>(k >> 8),
                   static_cast<std::uint8_t>(k),
                   0,
                   0,
                   0,
                   static_cast<std::uint8_t>(k),
                   static_cast<std::uint8_t>(k >> 8),
                   18,
                   198,
                   0,
                   255,
                   255,
                   255,
                   1,
                   0,
                   18,
                   198};
    unsigned sum = 0;
    for (std::size_t i = 2; i < reply.size(); ++i) {
      sum += reply[i];
    }
    reply[0] = static_cast<std::uint8_t>(sum);
    reply[1] = static_cast<std::uint8_t>(sum >> 8);
    replies.push_back(std::move(reply));
  }
  for (auto _ : state) {
    protocol::discovery::PrinterList list;
    for (const Bytes& reply : replies) {
      protocol::discovery::Reaction reaction =
          protocol::discovery::React(reply, list, std::nullopt);
      if (reaction.action == protocol::discovery::Action::AppendRow) {
        list.Append(std::move(reaction.row));
      }
    }
    if (list.size() != count) {
      state.SkipWithError("a reply was not listed");
      return;
    }
    benchmark::DoNotOptimize(list);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(ListReplies)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

int main(int argc, char** argv) {
  const std::string noNamespace = testsupport::EnterPrivateNetwork();
  if (!noNamespace.empty()) {
    std::fprintf(stderr, "discovery_bench: %s; using this machine's loopback\n",
                 noNamespace.c_str());
  }
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  ::setenv("VIRTUAL_PRINTER", VIRTUAL_PRINTER_PATH, 0);
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
