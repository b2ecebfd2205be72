// The three commands of corvel. Each takes its streams and returns the exit status, so
// that main only connects them to the process.
#ifndef CORVEL_TOOLS_CORVEL_COMMANDS_H
#define CORVEL_TOOLS_CORVEL_COMMANDS_H

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace corvel::cli {

// Exit statuses, after the BSD sysexits convention.
inline constexpr int exit_ok = 0;
inline constexpr int exit_findings = 1;  // lint found something
inline constexpr int exit_usage = 64;    // the command line does not fit the usage
inline constexpr int exit_no_input = 66; // a help text cannot be read
inline constexpr int exit_software = 70; // the help text is faulty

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
  bool shell = false;
  std::string prefix;
  bool options_first = false;
  std::optional<std::string> version_text;
  std::vector<std::string> arguments;
};
int run_parse(ParseRequest const& request, Streams streams);

int run_lint(std::vector<std::string> const& paths, Streams streams);

struct CompletionRequest {
  HelpLocation help;
  std::string shell;                 // "bash", "zsh" or "fish"
  std::optional<std::string> name;   // the command to complete; the usage's program name if absent
};
int run_completion(CompletionRequest const& request, Streams streams);

// The help text at location; throws HelpSourceError.
std::string load_help(HelpLocation const& location, std::istream& in);

// What a misuse prints: why the arguments do not fit, then the usage section.
std::string misuse_report(std::string const& doc, std::vector<std::string> const& arguments, bool options_first,
                          std::string const& error);

}  // namespace corvel::cli

#endif  // CORVEL_TOOLS_CORVEL_COMMANDS_H
