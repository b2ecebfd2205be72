// The parse as a command-line program wants it: a misuse is explained (the word at fault,
// what may have been meant) above the usage, help and version requests are answered,
// and the process ends with the status a shell expects. Only a result comes back.
//
//   int main(int argc, char** argv) {
//     docopt::program_options options;
//     options.version = "tool 1.0";
//     auto const args = docopt::parse_or_exit(kHelp, argc, argv, options);
//     ...
//   }
#ifndef DOCOPT_PROGRAM_H
#define DOCOPT_PROGRAM_H

#include <corvel/export.h>
#include <docopt/docopt.h>
#include <docopt/docopt_value.h>

#include <map>
#include <string>
#include <vector>

namespace docopt {

struct program_options {
  bool help = true;            // answer -h and --help with the help text
  std::string version;         // answer --version with this text; empty: --version is an ordinary option
  bool options_first = false;  // every word from the first positional one on is positional
  std::string program;         // the name written before messages; empty: the usage's program name
                               // (without a usage: the name the process was started by)
};

// Parses argv (without the program name) against doc, or ends the process:
//   help requested      the help text, ending with exactly one line end, on standard output; status 0
//   version requested   the version text, ending with exactly one line end, on standard output; status 0
//   misuse              misuse_report(doc, argv, options) on standard error; status 64 (EX_USAGE)
//   faulty help text    "prog: " and the DocoptLanguageError's message, a line end, on
//                       standard error; status 70 (EX_SOFTWARE)
// Nothing else is printed. Each text goes out in full; a closed or full stream loses it
// but does not end the process any other way.
CORVEL_API std::map<std::string, value> parse_or_exit(std::string const& doc, std::vector<std::string> const& argv,
                                                      program_options const& options = {}) noexcept;

// The same with main's arguments; argv[0] is skipped.
CORVEL_API std::map<std::string, value> parse_or_exit(std::string const& doc, int argc, char const* const* argv,
                                                      program_options const& options = {}) noexcept;

// The usage section as the parser reads it: the line of its heading ("usage:" in any
// letter case) and the indented lines after it, up to the first line that is not.
// Throws DocoptLanguageError for a faulty help text, as the parse would.
CORVEL_API std::string usage_section(std::string const& doc);

// What parse_or_exit writes to standard error for a misuse: "prog: ", why argv does not
// fit (docopt::diagnose's message), a line end, the usage section and a line end, then,
// when help is on, "See 'prog --help'." and a line end. Empty when argv fits or asks for
// help or the version. Throws DocoptLanguageError for a faulty help text.
CORVEL_API std::string misuse_report(std::string const& doc, std::vector<std::string> const& argv,
                                     program_options const& options = {});

// For a misuse that the program finds itself, such as a value out of its range: the
// report of misuse_report with message in place of the diagnosis, on standard error,
// and status 64. A faulty help text is reported as parse_or_exit reports it.
[[noreturn]] CORVEL_API void exit_misuse(std::string const& doc, std::string const& message,
                                         program_options const& options = {}) noexcept;

}  // namespace docopt

#endif  // DOCOPT_PROGRAM_H
