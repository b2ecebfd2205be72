// The example program's help text (examples/snap.cpp, without its "--"), which the
// tool's completion and man page tests run: commands, lists, a counter, and options
// with and without defaults.
#ifndef CORVEL_TESTS_CORVEL_SNAP_HELP_TEXT_H
#define CORVEL_TESTS_CORVEL_SNAP_HELP_TEXT_H

#include <string>

namespace corvel_test {

inline std::string const kSnapHelp =
    "Archive directories into named snapshots.\n\n"
    "Usage:\n"
    "  snap create <name> <path>... [--compress=<level>] [--exclude=<pattern>]... [-v...]\n"
    "  snap list [--long] [-v...]\n"
    "  snap restore <name> [--target=<dir>] [--dry-run]\n"
    "  snap (-h | --help)\n"
    "  snap --version\n\n"
    "Options:\n"
    "  -h --help              Show this screen.\n"
    "  --version              Show the version.\n"
    "  -v --verbose           More output; repeat for even more.\n"
    "  --compress=<level>     Compression level, 0 to 9 [default: 6].\n"
    "  --exclude=<pattern>    Leave out files that match the pattern.\n"
    "  --target=<dir>         Where to restore to [default: .].\n"
    "  --long                 Show sizes and dates.\n"
    "  --dry-run              Only show what would be restored.\n";

}  // namespace corvel_test

#endif  // CORVEL_TESTS_CORVEL_SNAP_HELP_TEXT_H
