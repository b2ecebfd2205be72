// snap: a pretend snapshot tool whose whole command line is defined by its help text.
// It prints what the parser found, one "name: value" line per entry. A misuse is
// explained (which word is wrong, and what may have been meant) above the usage, and
// ends the program with status 64, the usual status for a command-line misuse; so does
// a compression level that is not a number from 0 to 9.
#include <docopt/program.h>
#include <docopt/typed.h>

#include <iostream>

static char const kUsage[] = R"(Archive directories into named snapshots.

Usage:
  snap create <name> [--] <path>... [--compress=<level>] [--exclude=<pattern>]... [-v...]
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
  docopt::program_options options;
  options.version = "snap 0.1.0";
  auto const args = docopt::parse_or_exit(kUsage, argc, argv, options);
  try {
    int const level = docopt::get<int>(args, "--compress");
    if (level < 0 || level > 9) docopt::exit_misuse(kUsage, "--compress: the level is a number from 0 to 9", options);
  } catch (docopt::DocoptValueError const& error) {  // "--compress: 'x' is not a whole number"
    docopt::exit_misuse(kUsage, error.what(), options);
  }
  for (auto const& [name, value] : args) std::cout << name << ": " << value << '\n';
}
