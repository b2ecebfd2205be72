// The steps of a whole parse that belong to the driver itself. docopt_parse (declared
// in <docopt/docopt.h>) runs them with the stages of the other files:
//
//   find_help_sections (and the descriptions)  help_text/find_help_sections.h
//   parse_usage_section (with the UsageLexer)  usage/parse_usage_section.h
//   fill_options_shortcuts                     usage/fill_options_shortcuts.h
//   parse_argument_vector                      argv/parse_argument_vector.h
//   mark_repeated_leaves                       usage/mark_repeated_leaves.h
//   match                                      match/match.h
//   assemble_result                            match/assemble_result.h
//
// Faults of the readers travel as ParseError (common/parse_error.h); the driver makes
// their messages (message_of) and throws the public exceptions.
#ifndef CORVEL_SRC_DOCOPT_ENTRY_DRIVER_H
#define CORVEL_SRC_DOCOPT_ENTRY_DRIVER_H

#include "docopt/argv/parse_argument_vector.h"
#include "docopt/usage/option_resolution.h"
#include "docopt/usage/usage.h"

#include <string>
#include <vector>

namespace docopt {

// Compiles the help text into usage: the usage section, the option descriptions, the
// formal usage, the pattern and its "[options]" node. Throws ParseError
// (parse_error.h) for a faulty help text.
void read_help_text(std::string const& doc, Usage& usage);
// The same, throwing DocoptLanguageError with the error's message instead.
void compile_usage(std::string const& doc, Usage& usage);

// Throws DocoptExitHelp or DocoptExitVersion when the argument leaves ask for help or
// the version and the caller handles those requests.
void handle_help_and_version(bool help, bool version, OptionTable const& options, ArgumentLeaves argument_leaves);

}  // namespace docopt

#endif  // CORVEL_SRC_DOCOPT_ENTRY_DRIVER_H
