// Normalisation cost against the number of alternative groups in a usage line: each
// [ --aN | --bN ] group doubles the number of ways through the usage, and the cost must
// still grow only linearly.
#include "docopt/usage/mark_repeated_leaves.h"
#include "docopt/usage/parse_usage_section.h"
#include "reference/formal_usage.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

std::string usage_with_groups(int groups) {
  std::string usage = "( prog";
  for (int i = 0; i < groups; ++i) {
    std::string const n = std::to_string(i);
    usage += " [ --a" + n + " | --b" + n + " ]";
  }
  return usage + " <file> )";
}

void BM_ParseAndFix(benchmark::State& state) {
  std::string const usage = usage_with_groups(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    docopt::Usage compiled;
    docopt::parse_usage_pattern(compiled, usage);
    docopt::mark_repeated_leaves(compiled);
    benchmark::DoNotOptimize(compiled.root);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ParseAndFix)->Arg(10)->Arg(20)->Arg(40)->Arg(80)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

// Normalisation alone, on a freshly parsed tree each time.
void BM_FixOnly(benchmark::State& state) {
  std::string const usage = usage_with_groups(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    docopt::Usage compiled;
    docopt::parse_usage_pattern(compiled, usage);
    state.ResumeTiming();
    docopt::mark_repeated_leaves(compiled);
    benchmark::DoNotOptimize(compiled.root);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FixOnly)->Arg(10)->Arg(20)->Arg(40)->Arg(80)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

}  // namespace
