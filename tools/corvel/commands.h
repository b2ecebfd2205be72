// The commands of corvel. Each takes its streams and returns the exit status, so
// that main only connects them to the process.
#ifndef CORVEL_TOOLS_CORVEL_COMMANDS_H
#define CORVEL_TOOLS_CORVEL_COMMANDS_H

#include "shell_names.h"

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#if __has_include(<sysexits.h>)
#include <sysexits.h>
#else
#define EX_USAGE 64
#define EX_DATAERR 65
#define EX_NOINPUT 66
#define EX_SOFTWARE 70
#define EX_IOERR 74
#endif

namespace corvel::cli {

// Exit statuses, after the BSD sysexits convention (<sysexits.h>, where the system has it).
inline constexpr int exit_ok = 0;
inline constexpr int exit_findings = 1;              // lint found something
inline constexpr int exit_usage = EX_USAGE;          // the command line does not fit the usage
inline constexpr int exit_too_large = EX_DATAERR;    // the usage is beyond what a completion script can hold
inline constexpr int exit_no_input = EX_NOINPUT;     // a help text cannot be read
inline constexpr int exit_software = EX_SOFTWARE;    // the help text is faulty
inline constexpr int exit_io_error = EX_IOERR;       // the output cannot be written

// Where the help text comes from: a file ("-" for standard input), or the leading
// comment block of a script.
struct HelpLocation {
  std::string path;
  bool from_script = false;
};

struct Streams {
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
};

struct ParseRequest {
  HelpLocation help;
  std::optional<TargetShell> shell;  // code for this shell to evaluate; JSON if absent
  bool json_errors = false;          // --json given: problems too are one JSON object on standard output
  std::optional<std::string> name;   // the program's name in messages; the usage's if absent
  std::string prefix;
  bool options_first = false;
  std::optional<std::string> version_text;
  std::vector<std::string> arguments;
};
int run_parse(ParseRequest const& request, Streams streams);

struct LintRequest {
  std::vector<std::string> paths;
  std::optional<std::string> script;  // --from-script=<file>
};
int run_lint(LintRequest const& request, Streams streams);

struct CompletionRequest {
  HelpLocation help;
  std::string shell;                 // "bash", "zsh" or "fish"
  std::optional<std::string> name;   // the command to complete; the usage's program name if absent
};
int run_completion(CompletionRequest const& request, Streams streams);

struct ManRequest {
  HelpLocation help;
  std::optional<std::string> name;  // the page's name; the usage's program name if absent
  std::string section;
};
int run_man(ManRequest const& request, Streams streams);

// A help text as a command reads it, and the line of its file that its first line is on:
// 1, but for a help text taken from a script.
struct LoadedHelp {
  std::string text;
  std::size_t first_line = 1;
};

// The help text at location; throws HelpSourceError.
LoadedHelp load_help(HelpLocation const& location, std::istream& in);

// The help text at location, or nothing once the reason it cannot be read is written to
// streams.err; the command then ends with exit_no_input.
std::optional<LoadedHelp> load_help_or_report(HelpLocation const& location, Streams streams);

}  // namespace corvel::cli

#endif  // CORVEL_TOOLS_CORVEL_COMMANDS_H
