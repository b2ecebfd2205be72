// What a shell runs of `corvel parse`'s output in a shell mode: assignments for a result,
// a text printed before the evaluating script ends, or only the end of the script.
#ifndef CORVEL_TOOLS_CORVEL_SHELL_OUTPUT_H
#define CORVEL_TOOLS_CORVEL_SHELL_OUTPUT_H

#include "shell_names.h"

#include <docopt/docopt_value.h>

#include <map>
#include <string>
#include <vector>

namespace corvel::cli {

// bash and zsh: first an unset of every variable (so that no array, integer or other
// attribute a variable had before changes how the value is taken), then one assignment
// per variable: true or false for a flag, the number for a count, the single-quoted text
// for a string, '' for an absent value, and an array of single-quoted texts for a list.
// fish: one `set -f` per variable (the function's scope, or the global one outside a
// function; never a universal variable of the same name), the same words as fish
// quotes them, a list as a fish list, and an absent value as the empty list.
// No value may hold a NUL byte (Parse::check_for_shell in parse_command.cpp checks the
// help text they come from).
std::string shell_assignments(std::vector<ShellVariable> const& variables,
                              std::map<std::string, docopt::value> const& result, TargetShell shell);

// Prints text on standard output (a line feed added when it has none at the end), then
// ends the evaluating script with status.
std::string shell_print_and_exit(std::string const& text, int status, TargetShell shell);

// Ends the evaluating script with status. fish's `exit` only leaves a `source`, so the
// fish form replaces the shell with one that ends with the status.
std::string shell_exit(int status, TargetShell shell);

}  // namespace corvel::cli

#endif  // CORVEL_TOOLS_CORVEL_SHELL_OUTPUT_H
