// The completion scripts for bash, zsh and fish. Each is fixed code around the tables of
// completion_tables.h; the code walks the words typed so far through the states, then
// offers the commands, options, option values and file names that fit the current word.
#ifndef CORVEL_TOOLS_CORVEL_COMPLETION_SCRIPTS_H
#define CORVEL_TOOLS_CORVEL_COMPLETION_SCRIPTS_H

#include "completion_model.h"

#include <string>

namespace corvel::cli {

// program must be a plain program name (is_plain_program_name).
std::string bash_completion_script(CompletionModel const& model, std::string const& program);
std::string zsh_completion_script(CompletionModel const& model, std::string const& program);
std::string fish_completion_script(CompletionModel const& model, std::string const& program);

}  // namespace corvel::cli

#endif  // CORVEL_TOOLS_CORVEL_COMPLETION_SCRIPTS_H
