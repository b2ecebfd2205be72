// The hostile inputs (hostile_inputs.h), one series per way a parse used to blow up,
// sizes growing tenfold. Each benchmark reports its cost per unit as the counter
// "per_unit": per n, or per n * n for the series where trying every alternative in full
// makes the work grow with alternatives (or passes) times words. A bounded parse keeps
// it about flat; the table at the end sets each size against the one ten times smaller.
// The series counted per word are also run through diagnose, with an unknown option
// after the words ("diagnose_" before the series' name): it traces every usage line.
#include "hostile_inputs.h"
#include "table_main.h"

#include <docopt/diagnostics.h>
#include <docopt/docopt.h>


#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

struct Case {
  bench::HostileSeries const* series;
  long size;
  bench::HostileInput input;
  bool diagnose;
};

bool diagnosed(bench::HostileSeries const& s) { return std::string(s.unit) == "word"; }

// The outcome is a map or an argument error; both are what the series is about.
void parse(bench::HostileInput const& in) {
  try {
    auto result = docopt::docopt_parse(in.doc, in.argv, true, false, false);
    benchmark::DoNotOptimize(result);
  } catch (docopt::DocoptArgumentError const&) {
  }
}

void explain(bench::HostileInput const& in) {
  auto found = docopt::diagnose(in.doc, in.argv);
  benchmark::DoNotOptimize(found);
}

void run_case(benchmark::State& state, Case const* c) {
  if (c->diagnose) {
    for (auto _ : state) explain(c->input);
  } else {
    for (auto _ : state) parse(c->input);
  }
  state.counters["per_unit"] = benchmark::Counter(bench::work_units(*c->series, c->input),
                                                  benchmark::Counter::kIsIterationInvariantRate |
                                                      benchmark::Counter::kInvert);
}

std::string case_name(bench::HostileSeries const& s, long size, bool diagnose = false) {
  return (diagnose ? "diagnose_" : "") + std::string(s.name) + "/" + std::to_string(size);
}

class TableReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(std::vector<Run> const& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (auto const& run : runs) {
      auto const counter = run.counters.find("per_unit");
      if (counter != run.counters.end()) per_unit_[run.run_name.function_name] = counter->second.value;
    }
  }

  void print_table() const {
    std::printf("\n%-40s %-10s %8s %14s %8s\n", "series", "unit", "size", "ns / unit", "ratio");
    for (bool const diagnose : {false, true}) {
      for (auto const& s : bench::hostile_series()) {
        double previous = 0;
        std::string const name = (diagnose ? "diagnose_" : "") + std::string(s.name);
        for (long size : s.sizes) {
          auto const found = per_unit_.find(case_name(s, size, diagnose));
          if (found == per_unit_.end()) continue;
          double const ns = found->second * 1e9;
          std::string const unit = std::string(s.unit) + (s.quadratic ? "^2" : "");
          if (previous > 0)
            std::printf("%-40s %-10s %8ld %14.3f %8.2f\n", name.c_str(), unit.c_str(), size, ns, ns / previous);
          else
            std::printf("%-40s %-10s %8ld %14.3f %8s\n", name.c_str(), unit.c_str(), size, ns, "-");
          previous = ns;
        }
      }
    }
  }

 private:
  std::map<std::string, double> per_unit_;
};

}  // namespace

int main(int argc, char** argv) {
  std::vector<Case> cases;
  for (auto const& s : bench::hostile_series())
    for (long size : s.sizes) cases.push_back({&s, size, s.make(size), false});
  for (auto const& s : bench::hostile_series()) {
    if (!diagnosed(s)) continue;
    for (long size : s.sizes) {
      cases.push_back({&s, size, s.make(size), true});
      cases.back().input.argv.push_back("--bogus");
    }
  }
  for (auto const& c : cases)
    benchmark::RegisterBenchmark(case_name(*c.series, c.size, c.diagnose).c_str(), run_case, &c)
        ->Unit(benchmark::kMillisecond);
  return bench::run_and_print_table<TableReporter>(argc, argv);
}
