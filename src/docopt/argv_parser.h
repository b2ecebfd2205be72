// Reading the argument vector into the flat list of leaves that matching consumes.
#ifndef CORVEL_SRC_DOCOPT_ARGV_PARSER_H
#define CORVEL_SRC_DOCOPT_ARGV_PARSER_H

#include "docopt/option_resolution.h"
#include "docopt/option_table.h"
#include "docopt/tokens.h"

#include <vector>

namespace docopt {

// One option occurrence per option (resolved against, and added to, the table) and one
// positional word per other argument, in the order of the arguments. "--" makes it and
// everything after it positional; with options_first, so does the first positional
// word. Leaves tokens exhausted. Throws Tokens::OptionError from option resolution.
std::vector<ArgumentLeaf> parse_argument_vector(Tokens& tokens, OptionTable& options, bool options_first);

}  // namespace docopt

#endif  // CORVEL_SRC_DOCOPT_ARGV_PARSER_H
