// Normalisation of a compiled usage before matching.
#ifndef CORVEL_SRC_DOCOPT_USAGE_MARK_REPEATED_LEAVES_H
#define CORVEL_SRC_DOCOPT_USAGE_MARK_REPEATED_LEAVES_H

#include "docopt/usage/usage.h"

#include <cstdint>

namespace docopt {

// The paths repeat marking can take, cheapest first; all mark the same leaves.
enum class MarkingPath : std::uint8_t {
  // The grammar found that no way through a usage line names a leaf twice and no line
  // holds "[options]": only what the repetitions reach is marked, in a walk below each.
  repetitions_only,
  // One sweep over the nodes settles the lines that reach no node along two paths;
  // those mark what their repetitions reach, the others go to the exact search.
  line_sweep,
  // The exact search over every node (the plain form).
  exact,
};

// Every leaf that can occur more than once in one way through the children of root
// becomes a counter (a Long 0: commands and options without argument) or a list (a
// StringList: arguments and options with an argument, from their default's words).
// Occurrences are counted per leaf, so equal leaves, which the grammar makes one, count
// together. Root's own kind plays no part. The path is chosen here, the cheapest that
// applies and is not cheaper than `cheapest`; it is returned.
MarkingPath mark_repeated_leaves(Usage& usage, std::uint32_t root,
                                 MarkingPath cheapest = MarkingPath::repetitions_only);
inline MarkingPath mark_repeated_leaves(Usage& usage, MarkingPath cheapest = MarkingPath::repetitions_only) {
  return mark_repeated_leaves(usage, usage.root, cheapest);
}

}  // namespace docopt

#endif  // CORVEL_SRC_DOCOPT_USAGE_MARK_REPEATED_LEAVES_H
