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
    try {
      ScriptHelp const help = script_help(read_help_file(*request.script, streams.in));
      return report_warnings(help.text, help_source_name(*request.script), help.first_line, streams.out)
                 ? exit_findings
                 : exit_ok;
    } catch (HelpSourceError const& error) {
      streams.err << error.what() << '\n';
      return exit_no_input;
    }
  }
  int status = exit_ok;
  for (std::string const& path : request.paths) {
    std::string doc;
    try {
      doc = read_help_file(path, streams.in);
    } catch (HelpSourceError const& error) {
      streams.err << error.what() << '\n';
      status = exit_no_input;
      continue;
    }
    if (report_warnings(doc, help_source_name(path), 1, streams.out) && status == exit_ok) status = exit_findings;
  }
  return status;
}

}  // namespace corvel::cli
