// Reading the argument vector. Options go to the resolvers, which may take the next
// element as an argument; everything else is a positional word.
#include "docopt/argv_parser.h"

#include "docopt/option_resolution.h"
#include "docopt/string_utils.h"

#include <memory>
#include <utility>

namespace docopt {

namespace {

void take_positional(Tokens& tokens, PatternList& result) {
  result.push_back(std::make_shared<Argument>("", value(tokens.take())));
}

void take_all_positional(Tokens& tokens, PatternList& result) {
  while (!tokens.at_end()) take_positional(tokens, result);
}

}  // namespace

PatternList parse_argument_vector(Tokens& tokens, std::vector<Option>& options, bool options_first) {
  OptionNames names(options);
  return parse_argument_vector(tokens, options, options_first, names);
}

PatternList parse_argument_vector(Tokens& tokens, std::vector<Option>& options, bool options_first,
                                  OptionNames& names) {
  PatternList result;
  while (!tokens.at_end()) {
    std::string_view const token = tokens.peek();
    if (token == "--") {
      take_all_positional(tokens, result);
    } else if (starts_with(token, "--")) {
      parse_long_option(tokens, options, names, result);
    } else if (starts_with(token, "-") && token != "-") {
      parse_short_options(tokens, options, names, result);
    } else if (options_first) {
      take_all_positional(tokens, result);
    } else {
      take_positional(tokens, result);
    }
  }
  return result;
}

}  // namespace docopt
