// One parse of one hostile input, for bench/hostile_table, which builds this driver
// against two builds of the library and sets their figures side by side. It uses only
// the public interface, so it builds against any version of it.
//   hostile_driver list              the series and their sizes
//   hostile_driver run SERIES SIZE   processor time per parse, peak memory, a digest of the outcome
#include "hostile_inputs.h"

#include <docopt/docopt.h>

#include <sys/resource.h>
#include <time.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

// The result map or the exception, as text: equal texts, equal outcomes.
std::string outcome_text(bench::HostileInput const& in) {
  std::ostringstream out;
  try {
    for (auto const& [name, v] : docopt::docopt_parse(in.doc, in.argv, true, false, false))
      out << name << '=' << v << '\n';
  } catch (docopt::DocoptLanguageError const& e) {
    out << "DocoptLanguageError: " << e.what();
  } catch (docopt::DocoptArgumentError const& e) {
    out << "DocoptArgumentError: " << e.what();
  } catch (docopt::DocoptExitHelp const& e) {
    out << "DocoptExitHelp: " << e.what();
  } catch (docopt::DocoptExitVersion const& e) {
    out << "DocoptExitVersion: " << e.what();
  }
  return out.str();
}

double processor_seconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

std::uint64_t digest(std::string const& text) {
  std::uint64_t h = 0xcbf29ce484222325ULL;
  for (char c : text) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
  return h;
}

int run(bench::HostileSeries const& series, long size) {
  bench::HostileInput const in = series.make(size);
  // Processor time, which a busy machine disturbs less than wall time. A parse runs at
  // least three times (once only if it takes more than 10 s), quick ones for 0.3 s; the
  // fastest counts. The peak memory is that of the process up to the end of the first.
  double best = 0;
  double total = 0;
  long peak_kb = 0;
  std::string text;
  for (int i = 0; i < 1000 && (i < 3 || total < 0.3) && (i == 0 || total < 10); ++i) {
    double const start = processor_seconds();
    text = outcome_text(in);
    double const seconds = processor_seconds() - start;
    best = i == 0 || seconds < best ? seconds : best;
    total += seconds;
    if (i == 0) {
      rusage usage{};
      getrusage(RUSAGE_SELF, &usage);
      peak_kb = usage.ru_maxrss;
    }
  }
  std::printf("seconds=%.6f rss_kb=%ld units=%.0f outcome=%016llx\n", best, peak_kb,
              bench::work_units(series, in), static_cast<unsigned long long>(digest(text)));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string const command = argc > 1 ? argv[1] : "";
  if (command == "list") {
    for (auto const& s : bench::hostile_series())
      for (long size : s.sizes) std::printf("%s %ld %s %s\n", s.name, size, s.unit, s.quadratic ? "squared" : "linear");
    return 0;
  }
  if (command == "run" && argc == 4) {
    bench::HostileSeries const* series = bench::find_hostile_series(argv[2]);
    if (!series) {
      std::fprintf(stderr, "no series %s\n", argv[2]);
      return 2;
    }
    return run(*series, std::strtol(argv[3], nullptr, 10));
  }
  std::fprintf(stderr, "usage: hostile_driver list | run SERIES SIZE\n");
  return 2;
}
