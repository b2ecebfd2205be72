// The messages of the parse errors.
#include "docopt/common/parse_error.h"

#include "docopt/common/string_utils.h"

namespace docopt {

// Reads only what the kind carries: name for most, plus candidates or count for one kind each; the
// two usage kinds and the nesting kind ignore name.
std::string message_of(ParseError const& error) {
  using Kind = ParseError::Kind;
  std::string const& name = error.name();
  switch (error.kind()) {
    case Kind::usage_not_found: return "'usage:' (case-insensitive) not found.";
    case Kind::more_than_one_usage: return "More than one 'usage:' (case-insensitive).";
    case Kind::not_a_unique_prefix:
      // Name "--ver" with candidates "--verbose" and "--version" gives "'--ver' is not a unique
      // prefix: --verbose, --version".
      return "'" + name + "' is not a unique prefix: " +
             join(error.candidates().begin(), error.candidates().end(), ", ");
    case Kind::specified_ambiguously:
      return name + " is specified ambiguously " + std::to_string(error.count()) + " times";
    case Kind::must_not_have_argument: return name + " must not have an argument";
    case Kind::requires_argument: return name + " requires an argument";
    case Kind::mismatched_bracket: return "Mismatched '" + name + "'";
    case Kind::nested_too_deeply: return "Usage pattern nested too deeply";
    case Kind::unexpected_ending: return "Unexpected ending: '" + name + "'";
  }
  // Reached only by a value outside the enumerators; without it, control would run off the end,
  // which is undefined.
  return std::string();
}

}  // namespace docopt
