/*
 * Answers every lint request with a message and exit_software, reading no file.
 */
#include "commands.h"
#include <ostream>
namespace corvel::cli {
int run_lint(std::vector<std::string> const&, Streams streams) { streams.err << "lint: not yet\n"; return exit_software; }
}
