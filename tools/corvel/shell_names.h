// The shell variables that the names of a result become: "--dry-run" -> dry_run,
// "<path>" -> path, "-v" -> v, each behind an optional prefix.
#ifndef CORVEL_TOOLS_CORVEL_SHELL_NAMES_H
#define CORVEL_TOOLS_CORVEL_SHELL_NAMES_H

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace corvel::cli {

// The shell that reads the output: --shell's is read by bash or zsh alike.
enum class TargetShell { bash_or_zsh, bash, zsh, fish };

// A name cannot become a shell variable: two names give the same variable, or one gives a
// variable that the shell itself uses. what() names the names and the variable.
class ShellNameError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ShellVariable {
  std::string result_name;
  std::string variable;
};

// The variable of every name, in the order given. "--" (the separator that a usage may
// name) has no variable and is left out. Throws ShellNameError for a prefix that is not
// the start of a shell identifier, for clashes, and for variables the shell gives a
// meaning to (PATH, IFS, BASH_* in bash; path, status, argv, zsh_eval_context in zsh;
// status, argv, fish_*, *PATH in fish, ...).
std::vector<ShellVariable> shell_variables(std::vector<std::string> const& result_names, std::string const& prefix,
                                           TargetShell shell = TargetShell::bash_or_zsh);

// The identifier part of a name: angle brackets and leading dashes dropped, every byte
// other than a letter, digit or underscore made an underscore, and an underscore put in
// front of a leading digit. Empty when nothing is left.
std::string shell_identifier(std::string_view result_name);

}  // namespace corvel::cli

#endif  // CORVEL_TOOLS_CORVEL_SHELL_NAMES_H
