// Reading the argument vector into the flat list of leaves that matching consumes.
#ifndef CORVEL_SRC_DOCOPT_ARGV_PARSER_H
#define CORVEL_SRC_DOCOPT_ARGV_PARSER_H

#include "docopt/option_resolution.h"
#include "docopt/pattern.h"
#include "docopt/tokens.h"

#include <vector>

namespace docopt {

// One Option leaf per option occurrence (resolved against, and appended to, options)
// and one Argument with an empty name and a String value per positional word, in the
// order of the arguments. "--" makes it and everything after it positional; with
// options_first, so does the first positional word. Leaves tokens exhausted. Throws
// Tokens::OptionError from option resolution.
PatternList parse_argument_vector(Tokens& tokens, std::vector<Option>& options, bool options_first);
// The same, looking option names up in names, which must index options.
PatternList parse_argument_vector(Tokens& tokens, std::vector<Option>& options, bool options_first,
                                  OptionNames& names);

}  // namespace docopt

#endif  // CORVEL_SRC_DOCOPT_ARGV_PARSER_H
