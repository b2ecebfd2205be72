// The help text that the tool's parse tests run: commands, a list argument, a counter,
// a flag, an option with a default, and a "--" so that values may start with a dash.
#ifndef CORVEL_TESTS_CORVEL_TOOL_HELP_TEXT_H
#define CORVEL_TESTS_CORVEL_TOOL_HELP_TEXT_H

#include <string>

namespace corvel_test {

inline std::string const kToolHelp =
    "Usage:\n"
    "  tool add [--dry-run] [--message=<text>] [-v...] [--] <name> [<file>...]\n"
    "  tool rm <name>...\n"
    "\n"
    "Options:\n"
    "  --dry-run           Only show what would be done.\n"
    "  --message=<text>    What to say [default: none given].\n"
    "  -v                  More output.\n";

}  // namespace corvel_test

#endif  // CORVEL_TESTS_CORVEL_TOOL_HELP_TEXT_H
