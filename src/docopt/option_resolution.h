// Resolution of one option token, of the usage text or of the argument vector, into
// Option leaves: the typed name is looked up in the option list, and the option's
// argument is found in the token or in the token after it.
#ifndef CORVEL_SRC_DOCOPT_OPTION_RESOLUTION_H
#define CORVEL_SRC_DOCOPT_OPTION_RESOLUTION_H

#include "docopt/pattern.h"
#include "docopt/tokens.h"

#include <vector>

namespace docopt {

// The current token begins with "--" and is not "--". Returns one leaf. Long names may
// be abbreviated only in the argument vector, and only there does the leaf's value
// come from the occurrence. A name not in the list is appended to it.
// Throws Tokens::OptionError on a misuse.
PatternList parse_long_option(Tokens& tokens, std::vector<Option>& options);

// The current token begins with a single "-" and is not "-". Returns one leaf per
// letter of the stack, in order; an option with an argument ends the stack, taking the
// rest of the token or else the next token. Letters not in the list are appended to it
// and are visible to the letters after them. Throws Tokens::OptionError on a misuse.
PatternList parse_short_options(Tokens& tokens, std::vector<Option>& options);

}  // namespace docopt

#endif  // CORVEL_SRC_DOCOPT_OPTION_RESOLUTION_H
