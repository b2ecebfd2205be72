// The texts that the exiting entry points of <docopt/program.h> write, made without
// writing them, so that misuse_report, parse_or_exit and exit_misuse say the same.
#ifndef CORVEL_SRC_DOCOPT_ENTRY_MISUSE_REPORT_H
#define CORVEL_SRC_DOCOPT_ENTRY_MISUSE_REPORT_H

#include <docopt/program.h>

#include <string>
#include <vector>

namespace docopt {

// What an exiting entry point writes to standard error, and whether it is about the
// help text itself.
struct ProgramReport {
  bool faulty_help_text = false;
  std::string text;
};

// For argv, which docopt_parse refused (with DocoptArgumentError or DocoptLanguageError):
// the misuse report of diagnose's explanation, or the faulty help text's report.
ProgramReport report_refused(std::string const& doc, std::vector<std::string> const& argv,
                             program_options const& options);

// For a misuse that the program found itself: the misuse report with message in place of
// the explanation, or the faulty help text's report.
ProgramReport report_misuse(std::string const& doc, std::string const& message, program_options const& options);

}  // namespace docopt

#endif  // CORVEL_SRC_DOCOPT_ENTRY_MISUSE_REPORT_H
