// What `eval "$(corvel parse --shell ...)"` runs in bash or zsh: assignments for a
// result, or a text printed and the evaluating script ended with a status.
#ifndef CORVEL_TOOLS_CORVEL_SHELL_OUTPUT_H
#define CORVEL_TOOLS_CORVEL_SHELL_OUTPUT_H

#include "shell_names.h"

#include <docopt/docopt_value.h>

#include <map>
#include <string>
#include <vector>

namespace corvel::cli {

// First an unset of every variable (so that no array, integer or other attribute a
// variable had before changes how the value is taken), then one assignment per variable:
// true or false for a flag, the number for a count, the single-quoted text for a string,
// '' for an absent value, and an array of single-quoted texts for a list.
std::string shell_assignments(std::vector<ShellVariable> const& variables,
                              std::map<std::string, docopt::value> const& result);

// Prints text (to standard error when to_error) and ends the evaluating script with
// status. The text is printed as it is, with a line feed added when it has none at the end.
std::string shell_print_and_exit(std::string const& text, bool to_error, int status);

}  // namespace corvel::cli

#endif  // CORVEL_TOOLS_CORVEL_SHELL_OUTPUT_H
