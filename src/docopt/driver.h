// The steps of a whole parse that belong to the driver itself, separate so that they
// can be tested on their own. docopt_parse (declared in <docopt/docopt.h>) runs them.
#ifndef CORVEL_SRC_DOCOPT_DRIVER_H
#define CORVEL_SRC_DOCOPT_DRIVER_H

#include "docopt/pattern.h"

#include <string>
#include <vector>

namespace docopt {

// "( prog a ) | ( prog b )" from a usage section: one parenthesised alternative per
// occurrence of the program name (the first word after the first colon).
std::string build_formal_usage(std::string const& section);

// Gives every options shortcut of the pattern its own leaves of the described options
// (the first described_count entries of options) that the pattern does not name, in
// the order of their descriptions. Each shortcut object is filled once, however many
// places hold it. The entries given are moved out of options.
void fill_options_shortcuts(BranchPattern& pattern, std::vector<Option>&& options, std::size_t described_count);

// Throws DocoptExitHelp or DocoptExitVersion when the argument leaves ask for help or
// the version and the caller handles those requests.
void handle_help_and_version(bool help, bool version, PatternList const& argument_leaves);

}  // namespace docopt

#endif  // CORVEL_SRC_DOCOPT_DRIVER_H
