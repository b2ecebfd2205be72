// Growth of one parse along each dimension of the input. Each benchmark reports its
// cost per unit (per KB of help text, per usage line, per option, per group, per
// argument word) as the counter "per_unit"; for linear growth it stays flat across a
// series. A table at the end sets the largest size's cost per unit against the
// smallest's.
#include "scaling_inputs.h"
#include "table_main.h"

#include <docopt/docopt.h>


#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

struct Case {
  bench::Series const* series;
  long size;
  bench::ScalingInput input;
};

void run_case(benchmark::State& state, Case const* c) {
  for (auto _ : state) {
    auto result = docopt::docopt_parse(c->input.doc, c->input.argv, true, false, false);
    benchmark::DoNotOptimize(result);
  }
  state.counters["per_unit"] =
      benchmark::Counter(c->input.units, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

class TableReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(std::vector<Run> const& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (auto const& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
      auto const counter = run.counters.find("per_unit");
      if (counter != run.counters.end()) per_unit_[run.run_name.function_name] = counter->second.value;
    }
  }

  void print_table() const {
    std::printf("\n%-14s %-7s %10s %14s %10s %14s %8s\n", "series", "unit", "smallest", "ns / unit", "largest",
                "ns / unit", "ratio");
    for (auto const& s : bench::scaling_series()) {
      auto const first = per_unit_.find(name(s, s.sizes.front()));
      auto const last = per_unit_.find(name(s, s.sizes.back()));
      if (first == per_unit_.end() || last == per_unit_.end()) continue;
      std::printf("%-14s %-7s %10ld %14.1f %10ld %14.1f %8.2f\n", s.name, s.unit, s.sizes.front(),
                  first->second * 1e9, s.sizes.back(), last->second * 1e9, last->second / first->second);
    }
  }

  static std::string name(bench::Series const& s, long size) { return std::string(s.name) + "/" + std::to_string(size); }

 private:
  std::map<std::string, double> per_unit_;
};

}  // namespace

int main(int argc, char** argv) {
  std::vector<Case> cases;
  for (auto const& s : bench::scaling_series())
    for (long size : s.sizes) cases.push_back({&s, size, s.make(size)});
  for (auto const& c : cases)
    benchmark::RegisterBenchmark(TableReporter::name(*c.series, c.size).c_str(), run_case, &c)
        ->Unit(benchmark::kMicrosecond);
  return bench::run_and_print_table<TableReporter>(argc, argv);
}
