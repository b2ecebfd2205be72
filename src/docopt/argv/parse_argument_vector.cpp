// parse_argument_vector. Options go to the resolvers, which may take the next element
// as an argument; everything else is a positional word. A token is told by its first
// two characters: "-" alone and the empty token are words, "--" alone ends the
// options, "--" and more is a long option (three dashes too), "-" and more a stack of
// short options (a negative number too).
#include "docopt/argv/parse_argument_vector.h"

#include "docopt/common/parse_error.h"

namespace docopt {

namespace {

void take_positional(Tokens& tokens, ArenaVector<ArgumentLeaf>& result) {
  result.push_back(ArgumentLeaf{none, tokens.take(), true});
}

void take_all_positional(Tokens& tokens, ArenaVector<ArgumentLeaf>& result) {
  while (!tokens.at_end()) take_positional(tokens, result);
}

// One occurrence per letter of the stack, in order.
void take_short_options(Tokens& tokens, OptionTable& options, ArenaVector<ArgumentLeaf>& result) {
  std::string_view const stack = tokens.take();
  std::size_t position = 1;  // past the "-"
  while (position < stack.size()) result.push_back(resolve_short_option(tokens, options, stack, position));
}

void read_words(Tokens& tokens, OptionTable& options, bool options_first, ArenaVector<ArgumentLeaf>& result) {
  while (!tokens.at_end()) {
    std::string_view const token = tokens.peek();
    if (token.size() < 2 || token[0] != '-') {
      if (options_first)
        take_all_positional(tokens, result);
      else
        take_positional(tokens, result);
    } else if (token[1] != '-') {
      take_short_options(tokens, options, result);
    } else if (token.size() == 2) {
      take_all_positional(tokens, result);
    } else {
      result.push_back(resolve_long_option(tokens, options));
    }
  }
}

}  // namespace

ArenaVector<ArgumentLeaf> parse_argument_vector(Tokens& tokens, OptionTable& options, bool options_first,
                                                Arena* arena) {
  ArenaVector<ArgumentLeaf> result{ArenaAllocator<ArgumentLeaf>(arena)};
  result.reserve(tokens.size_hint());
  try {
    read_words(tokens, options, options_first, result);
  } catch (ParseError& error) {
    // Every misuse is found in the option word taken last.
    error.set_word(tokens.taken() - 1);
    throw;
  }
  return result;
}

}  // namespace docopt
