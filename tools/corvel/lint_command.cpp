// corvel lint: the warnings about each help text, as FILE:LINE: code: message.
#include "commands.h"
#include "help_source.h"

#include <docopt/diagnostics.h>

#include <ostream>

namespace corvel::cli {

// Lints the paths in turn, going on after one that cannot be read, and folds the outcomes into one
// exit status.
int run_lint(std::vector<std::string> const& paths, Streams streams) {
  int status = exit_ok;
  for (std::string const& path : paths) {
    std::string doc;
    try {
      doc = read_help_file(path, streams.in);
    } catch (HelpSourceError const& error) {
      streams.err << error.what() << '\n';
      status = exit_no_input;
      continue;
    }
    for (docopt::lint_warning const& warning : docopt::lint(doc)) {
      streams.out << help_source_name(path) << ':' << warning.line << ": " << warning.code << ": " << warning.message
                  << '\n';
      // Findings replace only exit_ok, so an unreadable file decides the status whether it comes
      // before or after them.
      if (status == exit_ok) status = exit_findings;
    }
  }
  return status;
}

}  // namespace corvel::cli
