// The peer comparison: one interface (a help text in bench/interfaces/) parsed by Corvel,
// and the same interface defined and parsed by CLI11, cxxopts and Boost.Program_options.
// Each case does what a program does once per run: define the parser (for Corvel, read
// the help text) and parse one fixed argument vector, then read back a few values.
#ifndef CORVEL_BENCH_PEER_CASES_H
#define CORVEL_BENCH_PEER_CASES_H

#include <string>
#include <vector>

namespace bench {

// The values every case reads back; all peers of one interface must agree on them.
struct Readback {
  std::string command;
  bool flag = false;   // git: -a/--all;      small: -q/--quiet
  long count = 0;      // -v/--verbose, counted
  std::string text;    // git: -m/--message;  small: -o
  bool flag2 = false;  // git: --amend;       small: -h/--help
  std::string text2;   // a default:  git: --cleanup;  small: --jobs
  std::vector<std::string> list;  // git: <file>...;  small: <input>...

  bool operator==(Readback const& other) const;
  std::string describe() const;
};

struct PeerCase {
  char const* interface;  // "git" or "small"
  char const* peer;       // "corvel", "cli11", "cxxopts", "boost"
  Readback (*run)();
};

std::vector<PeerCase> const& peer_cases();
PeerCase const* find_peer_case(std::string const& interface, std::string const& peer);

// The help text of an interface, read once from bench/interfaces/<name>.txt.
std::string const& help_text(std::string const& interface);
// The arguments every peer parses, without the program name.
std::vector<std::string> const& arguments(std::string const& interface);

// argc and argv as main receives them, program name first, for the peers that take them.
struct MainArguments {
  explicit MainArguments(std::string const& interface);
  int argc() const { return static_cast<int>(words.size()); }
  char** argv() { return pointers.data(); }

  std::vector<std::string> words;
  std::vector<char*> pointers;
};
MainArguments& main_arguments(std::string const& interface);

// The cases of each peer, one file per peer (peer_<peer>.cpp).
Readback corvel_git();
Readback corvel_small();
Readback cli11_git();
Readback cli11_small();
Readback cxxopts_git();
Readback cxxopts_small();

// Runs every case once and compares the read-back values; false (with a report on
// standard error) if a peer disagrees with Corvel.
bool check_peer_cases();

}  // namespace bench

// In a namespace of its own, where Boost finds the counted flag's validate function.
namespace bench_boost {
bench::Readback boost_git();
bench::Readback boost_small();
}  // namespace bench_boost

#endif  // CORVEL_BENCH_PEER_CASES_H
