// parse_argument_vector. Options go to the resolvers, which may take the next element
// as an argument; everything else is a positional word.
#include "docopt/argv_parser.h"

#include "docopt/string_utils.h"

namespace docopt {

namespace {

void take_positional(Tokens& tokens, std::vector<ArgumentLeaf>& result) {
  result.push_back(ArgumentLeaf{none, tokens.take(), true});
}

void take_all_positional(Tokens& tokens, std::vector<ArgumentLeaf>& result) {
  while (!tokens.at_end()) take_positional(tokens, result);
}

}  // namespace

std::vector<ArgumentLeaf> parse_argument_vector(Tokens& tokens, OptionTable& options, bool options_first) {
  std::vector<ArgumentLeaf> result;
  result.reserve(tokens.size_hint());
  while (!tokens.at_end()) {
    std::string_view const token = tokens.peek();
    if (token == "--") {
      take_all_positional(tokens, result);
    } else if (starts_with(token, "--")) {
      parse_long_option(tokens, options, result);
    } else if (starts_with(token, "-") && token != "-") {
      parse_short_options(tokens, options, result);
    } else if (options_first) {
      take_all_positional(tokens, result);
    } else {
      take_positional(tokens, result);
    }
  }
  return result;
}

}  // namespace docopt
