/*
 * Writes the script text that a shell evaluates: assignments for a result, or a message followed
 * by an exit. Strings pass through posix_quote on both paths, while variable names go in unquoted
 * and so must already be valid identifiers.
 */
#include "shell_output.h"

#include "shell_quote.h"

namespace corvel::cli {

namespace {

std::string shell_value(docopt::value const& v) {
  using Kind = docopt::value::Kind;
  switch (v.kind()) {
    case Kind::Bool: return v.as_bool() ? "true" : "false";
    case Kind::Long: return std::to_string(v.as_long());
    case Kind::String: return posix_quote(v.as_string());
    case Kind::StringList: {
      std::string list = "(";
      for (std::string const& element : v.as_string_list()) {
        // More than the opening parenthesis means an element is already there: a and b c give ('a'
        // 'b c'), and an empty list gives ().
        if (list.size() > 1) list += ' ';
        list += posix_quote(element);
      }
      return list + ")";
    }
    case Kind::Empty: break;
  }
  return "''";
}

}  // namespace

std::string shell_assignments(std::vector<ShellVariable> const& variables,
                              std::map<std::string, docopt::value> const& result) {
  if (variables.empty()) return "";
  std::string script = "unset -v";
  for (ShellVariable const& variable : variables) script += ' ' + variable.variable;
  script += '\n';
  for (ShellVariable const& variable : variables) {
    auto const found = result.find(variable.result_name);
    // A default value is of kind Empty, so a name that the result lacks is assigned ''.
    docopt::value const absent;
    script += variable.variable + '=' + shell_value(found == result.end() ? absent : found->second) + '\n';
  }
  return script;
}

std::string shell_print_and_exit(std::string const& text, bool to_error, int status) {
  std::string const line = text.empty() || text.back() != '\n' ? text + '\n' : text;
  // The text is an argument of printf, not its format, so % and backslashes print unchanged.
  return "printf '%s' " + posix_quote(line) + (to_error ? " >&2" : "") + "\nexit " + std::to_string(status) + '\n';
}

}  // namespace corvel::cli
