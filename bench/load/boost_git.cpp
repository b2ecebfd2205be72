// The same program on Boost.Program_options: the git-like case of bench/peer_boost.cpp
// (linked in as it is) over the command line that main receives, one value printed.
#include "../peer_cases.h"

#include <iostream>

namespace bench {

static int main_argc;
static char** main_argv;

// The one piece of peer_cases.cpp that peer_boost.cpp needs, here from main's arguments.
MainArguments::MainArguments(std::string const& /*interface*/) : words(main_argv, main_argv + main_argc) {
  for (std::string& word : words) pointers.push_back(word.data());
  pointers.push_back(nullptr);
}

MainArguments& main_arguments(std::string const& interface) {
  static MainArguments arguments(interface);
  return arguments;
}

}  // namespace bench

int main(int argc, char** argv) {
  bench::main_argc = argc;
  bench::main_argv = argv;
  std::cout << bench_boost::boost_git().text << '\n';
}
