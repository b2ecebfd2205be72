// Corvel against CLI11, cxxopts and Boost.Program_options, in one process: one iteration
// is one whole parse (the peers build their parser definition, Corvel reads its help
// text) of the same arguments. After the runs, a table gives each case's median time
// and Corvel's time as a fraction of each peer's.
#include "peer_cases.h"

#include "table_main.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

void run_case(benchmark::State& state, bench::PeerCase const* c) {
  for (auto _ : state) {
    bench::Readback r = c->run();
    benchmark::DoNotOptimize(r);
  }
}

// Keeps each case's time (the median when there are repetitions) for the table.
class TableReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(std::vector<Run> const& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (auto const& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
      std::string name = run.run_name.function_name;  // "git/corvel"
      times_[name] = run.GetAdjustedRealTime();
      unit_ = benchmark::GetTimeUnitString(run.time_unit);
    }
  }

  void print_table() const {
    std::printf("\n%-8s %-9s %14s %18s\n", "iface", "peer", "time", "corvel / peer");
    for (char const* interface : {"git", "small"}) {
      auto const corvel = times_.find(std::string(interface) + "/corvel");
      for (char const* peer : {"corvel", "boost", "cxxopts", "cli11"}) {
        auto const it = times_.find(std::string(interface) + "/" + peer);
        if (it == times_.end()) continue;
        std::printf("%-8s %-9s %11.2f %-2s", interface, peer, it->second, unit_.c_str());
        if (corvel != times_.end() && std::string(peer) != "corvel")
          std::printf(" %17.3f", corvel->second / it->second);
        std::printf("\n");
      }
    }
  }

 private:
  std::map<std::string, double> times_;
  std::string unit_;
};

}  // namespace

int main(int argc, char** argv) {
  if (!bench::check_peer_cases()) return 1;
  for (auto const& c : bench::peer_cases()) {
    std::string const name = std::string(c.interface) + "/" + c.peer;
    benchmark::RegisterBenchmark(name.c_str(), run_case, &c)->Unit(benchmark::kMicrosecond);
  }
  return bench::run_and_print_table<TableReporter>(argc, argv);
}
