// Filling the "[options]" node of a compiled usage.
#ifndef CORVEL_SRC_DOCOPT_USAGE_FILL_OPTIONS_SHORTCUTS_H
#define CORVEL_SRC_DOCOPT_USAGE_FILL_OPTIONS_SHORTCUTS_H

#include "docopt/usage/usage.h"

namespace docopt {

// Gives the usage's "[options]" node, if it has one, a leaf for every described option
// that the pattern does not hold, in the order of their descriptions; of equal
// descriptions (the same names, argument count and default) only the first. The one
// node stands for every mention of "[options]", so it is filled once.
void fill_options_shortcuts(Usage& usage);

}  // namespace docopt

#endif  // CORVEL_SRC_DOCOPT_USAGE_FILL_OPTIONS_SHORTCUTS_H
