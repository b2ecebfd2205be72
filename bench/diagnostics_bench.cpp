// Cost of diagnose and lint as the help text and the argument vector grow. Each series
// grows one dimension (usage lines, described options, argument words, kilobytes of
// help text) and reports the cost per unit as the counter "per_unit" (flat for linear
// growth) and Google Benchmark's fitted complexity.
#include <docopt/diagnostics.h>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using Args = std::vector<std::string>;

// n usage lines "prog cmdI <x> [-vI]"; the command word is mistyped, so every line is
// traced and the suggestions are looked for among all n commands.
std::string usage_lines(long n) {
  std::string doc = "Usage:\n";
  for (long i = 0; i < n; ++i) doc += "  prog cmd" + std::to_string(i) + " <x> [-v" + std::to_string(i % 10) + "]\n";
  return doc;
}

// n described options under [options]; the argument is a mistyped long option.
std::string described_options(long n) {
  std::string doc = "Usage: prog [options] <x>\n\nOptions:\n";
  for (long i = 0; i < n; ++i)
    doc += "  --option" + std::to_string(i) + "=<v>  Option number " + std::to_string(i) + " [default: d].\n";
  return doc;
}

void run_diagnose(benchmark::State& state, std::string const& doc, Args const& argv) {
  for (auto _ : state) {
    auto found = docopt::diagnose(doc, argv);
    if (!found) state.SkipWithError("no diagnosis");
    benchmark::DoNotOptimize(found);
  }
  state.SetComplexityN(state.range(0));
  state.counters["per_unit"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                  benchmark::Counter::kIsIterationInvariantRate |
                                                      benchmark::Counter::kInvert);
}

void run_lint(benchmark::State& state, std::string const& doc) {
  for (auto _ : state) {
    auto warnings = docopt::lint(doc);
    benchmark::DoNotOptimize(warnings);
  }
  state.SetComplexityN(state.range(0));
  state.counters["per_unit"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                  benchmark::Counter::kIsIterationInvariantRate |
                                                      benchmark::Counter::kInvert);
}

void DiagnoseUsageLines(benchmark::State& state) {
  run_diagnose(state, usage_lines(state.range(0)), {"cmd", "a"});
}

void DiagnoseDescribedOptions(benchmark::State& state) {
  run_diagnose(state, described_options(state.range(0)), {"--optoin7=x", "a"});
}

// n words against "<file>...", then an unknown option at the end.
void DiagnoseArgumentWords(benchmark::State& state) {
  Args argv(static_cast<std::size_t>(state.range(0)), "file");
  argv.push_back("--bogus");
  run_diagnose(state, "Usage: prog [-v] <file>...\n", argv);
}

// n words against a usage that takes one: every word but the first is left over.
void DiagnoseLeftOverWords(benchmark::State& state) {
  run_diagnose(state, "Usage: prog [-v] <file>\n", Args(static_cast<std::size_t>(state.range(0)), "file"));
}

void LintDescribedOptions(benchmark::State& state) { run_lint(state, described_options(state.range(0))); }

void LintUsageLines(benchmark::State& state) { run_lint(state, usage_lines(state.range(0))); }

BENCHMARK(DiagnoseUsageLines)->RangeMultiplier(4)->Range(16, 4096)->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);
BENCHMARK(DiagnoseDescribedOptions)->RangeMultiplier(4)->Range(16, 4096)->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);
BENCHMARK(DiagnoseArgumentWords)->RangeMultiplier(4)->Range(16, 65536)->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);
BENCHMARK(DiagnoseLeftOverWords)->RangeMultiplier(4)->Range(16, 65536)->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);
BENCHMARK(LintDescribedOptions)->RangeMultiplier(4)->Range(16, 4096)->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);
BENCHMARK(LintUsageLines)->RangeMultiplier(4)->Range(16, 4096)->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);

}  // namespace
