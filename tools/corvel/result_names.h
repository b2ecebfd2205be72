// The names a parse's result holds, known from the help text alone, so that they can be
// checked (as shell variables, as JSON keys) before any command line is parsed.
#ifndef CORVEL_TOOLS_CORVEL_RESULT_NAMES_H
#define CORVEL_TOOLS_CORVEL_RESULT_NAMES_H

#include "usage_model.h"

#include <string>
#include <vector>

namespace corvel::cli {

// Every command, argument and option of the usage ([options] filled in) by the name the
// result gives it (an option's long name, else its short one), sorted, each once.
std::vector<std::string> result_names(HelpModel const& help);

}  // namespace corvel::cli

#endif  // CORVEL_TOOLS_CORVEL_RESULT_NAMES_H
