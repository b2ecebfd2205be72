// A client of the installed library: prints values through the exported operator and
// catches an exported exception type.
#include <docopt/docopt.h>

#include <iostream>

int main() {
  std::cout << docopt::value(std::vector<std::string>{"a", "b"}) << ' ' << docopt::value(3);
  try {
    throw docopt::DocoptArgumentError("caught");
  } catch (docopt::DocoptArgumentError const&) {
    std::cout << ' ' << docopt::value(true) << '\n';
  }
}
