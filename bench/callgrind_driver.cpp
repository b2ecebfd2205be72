// Runs one benchmark case a given number of times, for counting instructions under
// callgrind (bench/run). Only the timed loop is instrumented when the program runs under
// `valgrind --tool=callgrind --instr-atstart=no`: one untimed call first sets up every
// one-time state, so the count divided by the iterations is the steady cost of a call.
//
//   callgrind_driver peer <interface> <peer> <iterations>
//   callgrind_driver scaling <series> <size> <iterations>
//   callgrind_driver list          the cases, one "kind name arg" line each
//   callgrind_driver has-client-requests   exits 0 when built with callgrind's macros
#include "peer_cases.h"
#include "scaling_inputs.h"

#include <docopt/docopt.h>

#ifndef CORVEL_HAVE_CALLGRIND_H
#define CORVEL_HAVE_CALLGRIND_H 0
#endif
#if CORVEL_HAVE_CALLGRIND_H
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

volatile std::size_t sink;

void measure(std::function<std::size_t()> const& once, long iterations) {
  sink = once();
  CALLGRIND_START_INSTRUMENTATION;
  for (long i = 0; i < iterations; ++i) sink = once();
  CALLGRIND_STOP_INSTRUMENTATION;
}

int usage() {
  std::fprintf(stderr,
               "usage: callgrind_driver peer <interface> <peer> <iterations>\n"
               "       callgrind_driver scaling <series> <size> <iterations>\n"
               "       callgrind_driver list\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string const kind = argc > 1 ? argv[1] : "";
  if (kind == "has-client-requests" && argc == 2) return CORVEL_HAVE_CALLGRIND_H ? 0 : 1;
  if (kind == "list" && argc == 2) {
    for (auto const& c : bench::peer_cases()) std::printf("peer %s %s\n", c.interface, c.peer);
    for (auto const& s : bench::scaling_series())
      for (long size : s.sizes) std::printf("scaling %s %ld %s\n", s.name, size, s.unit);
    return 0;
  }
  if (argc != 5) return usage();
  long const iterations = std::strtol(argv[4], nullptr, 10);

  if (kind == "peer") {
    if (!bench::check_peer_cases()) return 1;
    bench::PeerCase const* c = bench::find_peer_case(argv[2], argv[3]);
    if (!c) return usage();
    measure([c] { return c->run().list.size(); }, iterations);
    return 0;
  }
  if (kind == "scaling") {
    bench::Series const* s = bench::find_series(argv[2]);
    if (!s) return usage();
    bench::ScalingInput const input = s->make(std::strtol(argv[3], nullptr, 10));
    measure([&input] { return docopt::docopt_parse(input.doc, input.argv, true, false, false).size(); },
            iterations);
    std::printf("units %.6f\n", input.units);
    return 0;
  }
  return usage();
}
