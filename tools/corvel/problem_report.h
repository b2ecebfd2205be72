// What went wrong in a corvel command, in one shape for every outcome that is not a
// result: the arguments do not fit the usage, the help text is faulty, or it cannot be
// read. Printed as text on standard error, or as one JSON object (json_output.h).
#ifndef CORVEL_TOOLS_CORVEL_PROBLEM_REPORT_H
#define CORVEL_TOOLS_CORVEL_PROBLEM_REPORT_H

#include <optional>
#include <string>
#include <vector>

namespace corvel::cli {

enum class ProblemKind { misuse, faulty_help, unreadable };

// "misuse", "faulty-help", "unreadable".
char const* problem_kind_name(ProblemKind kind);

struct Problem {
  ProblemKind kind = ProblemKind::misuse;
  std::string message;                   // one line, started by the program's name and ": " when known
  std::optional<std::string> word;       // a misuse's word at fault; empty when something is missing
  std::vector<std::string> suggestions;  // a misuse's close names, best first
  std::optional<std::string> usage;      // a misuse's usage section
};

// How the parse that refused the arguments took them: its help, version and
// options_first, as docopt::docopt_parse takes them.
struct ParseFlags {
  bool help = true;
  bool version = true;
  bool options_first = false;
};

// A command line that docopt::docopt_parse(doc, arguments, flags...) refused: the
// diagnosis (naming the word at fault, and the closest names when there are some), behind
// "program: " when program is not empty.
Problem misuse_problem(std::string const& doc, std::string const& usage_section,
                       std::vector<std::string> const& arguments, ParseFlags flags, std::string const& program);

// The message, then for a misuse an empty line and the usage section; ends with a line feed.
std::string problem_text(Problem const& problem);

}  // namespace corvel::cli

#endif  // CORVEL_TOOLS_CORVEL_PROBLEM_REPORT_H
