// The result map of a parse, assembled from the compiled usage and the outcome of the
// match.
#ifndef CORVEL_SRC_DOCOPT_MATCH_ASSEMBLE_RESULT_H
#define CORVEL_SRC_DOCOPT_MATCH_ASSEMBLE_RESULT_H

#include "docopt/match/match.h"
#include "docopt/usage/usage.h"

#include <docopt/docopt_value.h>

#include <map>
#include <string>
#include <vector>

namespace docopt {

// One entry per name of the pattern's leaves: the value of the last collected entry of
// that name, or else that of the leaf of that name met last in a walk of the pattern
// (children in order, a shared node once per path). Leaf values are moved out of the
// usage into the map: the usage is spent afterwards.
std::map<std::string, value> assemble_result(Usage& usage, MatchOutcome const& outcome,
                                             ArgumentLeaves argument_leaves);

}  // namespace docopt

#endif  // CORVEL_SRC_DOCOPT_MATCH_ASSEMBLE_RESULT_H
