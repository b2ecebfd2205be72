// The smallest program of the git-like interface on Corvel: the help text of
// bench/interfaces/git.txt (compiled in, CORVEL_LOAD_HELP_TEXT), one parse of the
// command line, one value printed. bench/load times it as a whole process.
#include <docopt/docopt.h>

#include <iostream>

static char const help_text[] = {
#include CORVEL_LOAD_HELP_TEXT
};

int main(int argc, char** argv) {
  auto const args = docopt::docopt_parse(help_text, {argv + 1, argv + argc}, true, true, false);
  std::cout << args.at("--message") << '\n';
}
