// The end of a benchmark program whose reporter prints a table of its own after the
// runs: Google Benchmark's start-up, the runs, then the table.
#ifndef CORVEL_BENCH_TABLE_MAIN_H
#define CORVEL_BENCH_TABLE_MAIN_H

#include <benchmark/benchmark.h>

namespace bench {

// Reporter: a benchmark reporter with print_table(). The benchmarks are registered.
template <typename Reporter>
int run_and_print_table(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.print_table();
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench

#endif  // CORVEL_BENCH_TABLE_MAIN_H
