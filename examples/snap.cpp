// snap: a pretend snapshot tool whose whole command line is defined by its help text.
// It prints what the parser found, one "name: value" line per entry. A misuse is
// explained (which word is wrong, and what may have been meant), followed by the usage,
// and ends the program with status 64, the usual status for a command-line misuse.
#include <docopt/diagnostics.h>
#include <docopt/docopt.h>

#include <iostream>
#include <optional>
#include <string>
#include <string_view>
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

static char const kVersion[] = "snap 0.1.0";
static int const kMisuse = 64;
static int const kFaultyHelpText = 70;

// From the "Usage:" line to the blank line after it.
static std::string_view usage_section(std::string_view help) {
  std::size_t const begin = help.find("Usage:");
  std::size_t const end = help.find("\n\n", begin);
  return help.substr(begin, end == std::string_view::npos ? end : end + 1 - begin);
}

int main(int argc, char** argv) {
  std::vector<std::string> const arguments(argv + 1, argv + argc);
  try {
    auto const result = docopt::docopt_parse(kUsage, arguments, true, true);
    for (auto const& [name, value] : result) std::cout << name << ": " << value << '\n';
  } catch (docopt::DocoptExitHelp const&) {
    std::cout << kUsage;
  } catch (docopt::DocoptExitVersion const&) {
    std::cout << kVersion << '\n';
  } catch (docopt::DocoptArgumentError const& error) {
    std::optional<docopt::diagnosis> const why = docopt::diagnose(kUsage, arguments);
    std::cerr << "snap: " << (why ? why->message : error.what()) << "\n\n" << usage_section(kUsage);
    return kMisuse;
  } catch (docopt::DocoptLanguageError const& error) {
    std::cerr << "snap: the help text is faulty: " << error.what() << '\n';
    return kFaultyHelpText;
  }
}
