// corvel lint: the warnings about each help text, as FILE:LINE: code: message. A help
// text taken from a script is reported at the script's own lines.
#include "commands.h"
#include "help_source.h"

#include <docopt/diagnostics.h>

#include <ostream>

namespace corvel::cli {

namespace {

// Prints the warnings of doc, whose first line is line first_line of source; true when any.
bool report_warnings(std::string const& doc, std::string const& source, std::size_t first_line, std::ostream& out) {
  bool any = false;
  for (docopt::lint_warning const& warning : docopt::lint(doc)) {
    out << source << ':' << warning.line + first_line - 1 << ": " << warning.code << ": " << warning.message << '\n';
    any = true;
  }
  return any;
}

}  // namespace

int run_lint(LintRequest const& request, Streams streams) {
  if (request.script) {
    std::optional<LoadedHelp> const help = load_help_or_report({*request.script, true}, streams);
    if (!help) return exit_no_input;
    return report_warnings(help->text, help_source_name(*request.script), help->first_line, streams.out)
               ? exit_findings
               : exit_ok;
  }
  int status = exit_ok;
  for (std::string const& path : request.paths) {
    std::optional<LoadedHelp> const help = load_help_or_report({path, false}, streams);
    if (!help) {
      status = exit_no_input;
      continue;
    }
    if (report_warnings(help->text, help_source_name(path), help->first_line, streams.out) && status == exit_ok)
      status = exit_findings;
  }
  return status;
}

}  // namespace corvel::cli
