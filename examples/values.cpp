// Prints a few docopt values the way parse results print.
#include <docopt/docopt.h>

#include <iostream>
#include <map>

int main() {
  std::map<std::string, docopt::value> const entries = {
      {"--force", docopt::value(true)},
      {"-v", docopt::value(2)},
      {"<name>", docopt::value(std::vector<std::string>{"a", "b"})},
      {"--output", docopt::value("out.txt")},
      {"--level", docopt::value()},
  };
  for (auto const& [name, v] : entries) std::cout << name << ": " << v << '\n';
}
