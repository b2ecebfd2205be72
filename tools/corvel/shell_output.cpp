/*
 * Builds the script text that a shell evaluates after a parse. shell_assignments looks up each
 * pair from shell_variables in the result, and shell_value writes what follows the name according
 * to the value's kind, with strings going through the quoting functions. shell_print_and_exit ends
 * with the line of shell_exit, so both finish a script alike.
 */
#include "shell_output.h"

#include "shell_quote.h"

namespace corvel::cli {

namespace {

std::string quote(std::string const& text, TargetShell shell) {
  return shell == TargetShell::fish ? fish_quote(text) : posix_quote(text);
}

// The words after the name: "=value" or "=(a b)" for bash and zsh, " value" or " a b" for fish.
std::string shell_value(docopt::value const& v, TargetShell shell) {
  using Kind = docopt::value::Kind;
  bool const fish = shell == TargetShell::fish;
  switch (v.kind()) {
    case Kind::Bool: return std::string(fish ? " " : "=") + (v.as_bool() ? "true" : "false");
    case Kind::Long: return (fish ? " " : "=") + std::to_string(v.as_long());
    case Kind::String: return (fish ? " " : "=") + quote(v.as_string(), shell);
    case Kind::StringList: return quoted_list(v.as_string_list(), fish);
    case Kind::Empty: break;
  }
  return fish ? "" : "=''";
}

}  // namespace

std::string shell_assignments(std::vector<ShellVariable> const& variables,
                              std::map<std::string, docopt::value> const& result, TargetShell shell) {
  // Otherwise bash and zsh would get a bare unset -v with no names.
  if (variables.empty()) return "";
  std::string script;
  if (shell != TargetShell::fish) {
    script = "unset -v";
    for (ShellVariable const& variable : variables) script += ' ' + variable.variable;
    script += '\n';
  }
  // Being an object of the map's value type, it lets the conditional below yield a reference, so
  // no value is copied.
  static docopt::value const absent;  // what a name the result lacks gives
  for (ShellVariable const& variable : variables) {
    auto const found = result.find(variable.result_name);
    script += (shell == TargetShell::fish ? "set -f " : "") + variable.variable +
              shell_value(found == result.end() ? absent : found->second, shell) + '\n';
  }
  return script;
}

std::string shell_print_and_exit(std::string const& text, int status, TargetShell shell) {
  std::string const line = text.empty() || text.back() != '\n' ? text + '\n' : text;
  // The text is the argument of %s and not the format, so a percent sign or backslash in it is
  // printed as it stands.
  return "printf '%s' " + quote(line, shell) + '\n' + shell_exit(status, shell);
}

std::string shell_exit(int status, TargetShell shell) {
  std::string const number = std::to_string(status);
  if (shell == TargetShell::fish) return "exec /bin/sh -c 'exit " + number + "'\n";
  return "exit " + number + '\n';
}

}  // namespace corvel::cli
