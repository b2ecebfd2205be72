// The report of what went wrong: for a misuse the diagnosis (naming the word at fault,
// and the closest name when there is one), then the usage section.
#include "problem_report.h"

#include <docopt/diagnostics.h>

namespace corvel::cli {

char const* problem_kind_name(ProblemKind kind) {
  switch (kind) {
    case ProblemKind::misuse: return "misuse";
    case ProblemKind::faulty_help: return "faulty-help";
    case ProblemKind::unreadable: return "unreadable";
  }
  return "misuse";
}

Problem misuse_problem(std::string const& doc, std::string const& usage_section,
                       std::vector<std::string> const& arguments, ParseFlags flags, std::string const& program) {
  // diagnose judges by the same parse, so for arguments that it refused there is always
  // a diagnosis.
  docopt::diagnosis const found =
      docopt::diagnose(doc, arguments, flags.help, flags.version, flags.options_first).value();
  Problem problem;
  problem.kind = ProblemKind::misuse;
  problem.usage = usage_section;
  problem.message = (program.empty() ? "" : program + ": ") + found.message;
  if (found.word < arguments.size()) problem.word = arguments[found.word];
  problem.suggestions = found.suggestions;
  return problem;
}

std::string problem_text(Problem const& problem) {
  std::string text = problem.message;
  if (problem.usage) text += "\n\n" + *problem.usage;
  if (text.empty() || text.back() != '\n') text += '\n';
  return text;
}

}  // namespace corvel::cli
