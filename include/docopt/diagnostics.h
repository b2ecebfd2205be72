// Explanations beside the parser's fixed messages: why an argument vector does not fit a
// help text's usage (naming the word at fault and suggesting a fix), and what in a help
// text parses without complaint but probably does not mean what its author meant.
#ifndef DOCOPT_DIAGNOSTICS_H
#define DOCOPT_DIAGNOSTICS_H

#include <corvel/export.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace docopt {

struct diagnosis {
  std::string message;                   // one line, naming the offending word or what is missing
  std::size_t word;                      // index in argv of the offending word; argv.size() when something is missing at the end
  std::vector<std::string> suggestions;  // close option or command names, best first; may be empty
};

// Why argv does not fit doc's usage; empty when it fits (or when the request is for help or version).
// Throws DocoptLanguageError when doc itself is faulty.
CORVEL_API std::optional<diagnosis> diagnose(std::string const& doc, std::vector<std::string> const& argv,
                                            bool options_first = false);

struct lint_warning {
  std::size_t line;        // 1-based line of the help text
  std::string code;        // a short stable identifier, e.g. "explanation-on-next-line"
  std::string message;     // one line for a person
};

// Everything in doc that parses but probably does not mean what its author meant, and, for a faulty
// help text, the language error with the line it comes from.
CORVEL_API std::vector<lint_warning> lint(std::string const& doc);

}  // namespace docopt

#endif  // DOCOPT_DIAGNOSTICS_H
