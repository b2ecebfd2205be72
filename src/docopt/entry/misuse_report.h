// The texts that the exiting entry points of <docopt/program.h> write, made without
// writing them, so that misuse_report, parse_or_exit and exit_misuse say the same.
#ifndef CORVEL_SRC_DOCOPT_ENTRY_MISUSE_REPORT_H
#define CORVEL_SRC_DOCOPT_ENTRY_MISUSE_REPORT_H

#include <docopt/program.h>

#include <string>
#include <vector>

namespace docopt {

// "prog: " and message, a line end, the usage section, a line end, and with help on
// "See 'prog --help'." and a line end. Throws DocoptLanguageError for a faulty doc.
std::string report_misuse(std::string const& doc, std::string const& message, program_options const& options);

// The report of argv, a misuse whose parse said parse_message: diagnose's explanation,
// or parse_message when it has none.
std::string report_misuse(std::string const& doc, std::vector<std::string> const& argv,
                          std::string const& parse_message, program_options const& options);

// "prog: " and the language error's message, and a line end.
std::string report_faulty_help_text(std::string const& doc, std::string const& message,
                                    program_options const& options);

}  // namespace docopt

#endif  // CORVEL_SRC_DOCOPT_ENTRY_MISUSE_REPORT_H
