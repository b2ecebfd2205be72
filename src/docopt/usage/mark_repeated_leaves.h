// Normalisation of a compiled usage before matching.
#ifndef CORVEL_SRC_DOCOPT_USAGE_MARK_REPEATED_LEAVES_H
#define CORVEL_SRC_DOCOPT_USAGE_MARK_REPEATED_LEAVES_H

#include "docopt/usage/usage.h"

#include <cstdint>

namespace docopt {

// Every leaf that can occur more than once in one way through the children of root
// becomes a counter (a Long 0: commands and options without argument) or a list (a
// StringList: arguments and options with an argument, from their default's words).
// Occurrences are counted per leaf, so equal leaves, which the grammar makes one, count
// together. Root's own kind plays no part.
void mark_repeated_leaves(Usage& usage, std::uint32_t root);
inline void mark_repeated_leaves(Usage& usage) { mark_repeated_leaves(usage, usage.root); }

}  // namespace docopt

#endif  // CORVEL_SRC_DOCOPT_USAGE_MARK_REPEATED_LEAVES_H
