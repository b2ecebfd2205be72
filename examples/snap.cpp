// snap: a pretend snapshot tool whose whole command line is defined by its help text.
// It prints what the parser found, one "name: value" line per entry.
#include <docopt/docopt.h>

#include <iostream>
#include <string>
#include <vector>

static char const kUsage[] = R"(Archive directories into named snapshots.

Usage:
  snap create <name> <path>... [--compress=<level>] [--exclude=<pattern>]... [-v...]
  snap list [--long] [-v...]
  snap restore <name> [--target=<dir>] [--dry-run]
  snap (-h | --help)
  snap --version

Options:
  -h --help              Show this screen.
  --version              Show the version.
  -v --verbose           More output; repeat for even more.
  --compress=<level>     Compression level, 0 to 9 [default: 6].
  --exclude=<pattern>    Leave out files that match the pattern.
  --target=<dir>         Where to restore to [default: .].
  --long                 Show sizes and dates.
  --dry-run              Only show what would be restored.
)";

int main(int argc, char** argv) {
  std::vector<std::string> const arguments(argv + 1, argv + argc);
  auto const result = docopt::docopt(kUsage, arguments, true, "snap 0.1.0");
  for (auto const& [name, value] : result) std::cout << name << ": " << value << '\n';
}
