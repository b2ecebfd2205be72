// Inputs built to make a parse as costly as possible for their size, one series per way
// a parse used to blow up: nested repetitions, unknown and abbreviated long options,
// counters under a shortcut, repeated and greedy alternatives, many shortcuts, failing
// usage lines and a long default mentioned often. Only the standard library is used, so
// that the same inputs can be timed against any build of the library (bench/hostile_table).
#ifndef CORVEL_BENCH_HOSTILE_INPUTS_H
#define CORVEL_BENCH_HOSTILE_INPUTS_H

#include <string>
#include <vector>

namespace bench {

struct HostileInput {
  std::string doc;
  std::vector<std::string> argv;
  // The size n of the input in the series' unit; a quadratic series' cost is counted
  // per n * n (alternatives or passes times words: trying every alternative in full
  // makes that the least work there is).
  double units = 0;
};

struct HostileSeries {
  char const* name;
  char const* unit;
  bool quadratic;
  std::vector<long> sizes;  // smallest first, each ten times the one before
  HostileInput (*make)(long size);
};

std::vector<HostileSeries> const& hostile_series();
HostileSeries const* find_hostile_series(std::string const& name);

// The work units of an input: n, or n * n for a quadratic series.
double work_units(HostileSeries const& series, HostileInput const& input);

}  // namespace bench

#endif  // CORVEL_BENCH_HOSTILE_INPUTS_H
