// Generated interfaces whose size grows along one dimension at a time, for the scaling
// series: the help text's length, the number of usage lines, of described options, of
// options named in the usage, of "[-a | -b]" groups, and of words against "<file>...".
#ifndef CORVEL_BENCH_SCALING_INPUTS_H
#define CORVEL_BENCH_SCALING_INPUTS_H

#include <string>
#include <vector>

namespace bench {

struct ScalingInput {
  std::string doc;
  std::vector<std::string> argv;
  double units = 0;  // how many of the series' units the input holds (KB, lines, ...)
};

struct Series {
  char const* name;
  char const* unit;
  std::vector<long> sizes;  // smallest first
  ScalingInput (*make)(long size);
};

std::vector<Series> const& scaling_series();
Series const* find_series(std::string const& name);

}  // namespace bench

#endif  // CORVEL_BENCH_SCALING_INPUTS_H
