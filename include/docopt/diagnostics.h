// Explanations beside the parser's fixed messages: why an argument vector does not fit a
// help text's usage (naming the word at fault and suggesting a fix), and what in a help
// text parses without complaint but probably does not mean what its author meant.
#ifndef DOCOPT_DIAGNOSTICS_H
#define DOCOPT_DIAGNOSTICS_H

#include <corvel/export.h>

#include <cstddef>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace docopt {

struct diagnosis {
  std::string message;                   // one line, naming the offending word or what is missing
  std::size_t word;                      // index in argv of the offending word; argv.size() when something is missing at the end
  std::vector<std::string> suggestions;  // close option or command names, best first; may be empty
};

// Why argv does not fit doc's usage, as docopt_parse(doc, argv, help, version, options_first)
// judges it: a diagnosis exactly when that call throws DocoptArgumentError; empty when argv
// fits or asks for help or the version. With help off, -h and --help are options like any
// other; with version off, so is --version. Throws DocoptLanguageError when doc itself is
// faulty.
CORVEL_API std::optional<diagnosis> diagnose(std::string const& doc, std::vector<std::string> const& argv, bool help,
                                            bool version, bool options_first);

// The same with help and version requests on, as docopt_parse has them by default.
CORVEL_API std::optional<diagnosis> diagnose(std::string const& doc, std::vector<std::string> const& argv,
                                            bool options_first = false);

// A version text where the version flag is wanted would silently turn into version = true
// (as for docopt_parse), so that call does not compile.
template <typename Text, typename = std::enable_if_t<std::is_convertible_v<Text const&, std::string>>>
std::optional<diagnosis> diagnose(std::string const& doc, std::vector<std::string> const& argv, bool help,
                                  Text const& version, bool options_first) = delete;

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
