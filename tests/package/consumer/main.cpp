// A client of the installed library: parses a command line, prints values through the
// exported operator and catches an exported exception type.
#include <docopt/docopt.h>

#include <iostream>

int main() {
  auto const args = docopt::docopt_parse("usage: tool <file>... [--count=<n>]", {"a", "b", "--count", "3"});
  std::cout << args.at("<file>") << ' ' << args.at("--count").as_long();
  try {
    docopt::docopt_parse("usage: tool <file>", {});
  } catch (docopt::DocoptArgumentError const&) {
    std::cout << ' ' << docopt::value(true) << '\n';
  }
}
