// parse_argument_vector. Options go to the resolvers, which may take the next element
// as an argument; everything else is a positional word. A token is told by its first
// two characters: "-" alone and the empty token are words, "--" alone ends the
// options, "--" and more is a long option (three dashes too), "-" and more a stack of
// short options (a negative number too).
#include "docopt/argv/parse_argument_vector.h"

#include "docopt/common/parse_error.h"

namespace docopt {

namespace {

// Each leaf with the index of the argument it came from.
class ArgumentReader {
 public:
  ArgumentReader(Tokens& tokens, OptionTable& options, ArenaVector<ArgumentLeaf>& leaves) noexcept
      : tokens_(tokens), options_(options), leaves_(leaves) {}

  void read(bool options_first) {
    while (!tokens_.at_end()) {
      std::string_view const token = tokens_.peek();
      if (token.size() < 2 || token[0] != '-') {
        if (options_first)
          take_all_positional();
        else
          take_positional();
      } else if (token[1] != '-') {
        take_short_options();
      } else if (token.size() == 2) {
        take_all_positional();
      } else {
        auto const word = word_index();
        ArgumentLeaf leaf = resolve_long_option(tokens_, options_);
        leaf.word = word;
        leaves_.push_back(leaf);
      }
    }
  }

 private:
  std::uint32_t word_index() const noexcept { return static_cast<std::uint32_t>(tokens_.taken()); }

  void take_positional() {
    auto const word = word_index();
    leaves_.push_back(ArgumentLeaf{none, tokens_.take(), true, word});
  }

  void take_all_positional() {
    while (!tokens_.at_end()) take_positional();
  }

  // One occurrence per letter of the stack, in order.
  void take_short_options() {
    auto const word = word_index();
    std::string_view const stack = tokens_.take();
    std::size_t position = 1;  // past the "-"
    while (position < stack.size()) {
      ArgumentLeaf leaf = resolve_short_option(tokens_, options_, stack, position);
      leaf.word = word;
      leaves_.push_back(leaf);
    }
  }

  Tokens& tokens_;
  OptionTable& options_;
  ArenaVector<ArgumentLeaf>& leaves_;
};

}  // namespace

void parse_argument_vector(Tokens& tokens, OptionTable& options, bool options_first,
                           ArenaVector<ArgumentLeaf>& leaves) {
  leaves.reserve(leaves.size() + tokens.size_hint());
  try {
    ArgumentReader(tokens, options, leaves).read(options_first);
  } catch (ParseError& error) {
    // Every misuse is found in the option word taken last.
    error.set_word(tokens.taken() - 1);
    throw;
  }
}

ArenaVector<ArgumentLeaf> parse_argument_vector(Tokens& tokens, OptionTable& options, bool options_first,
                                                Arena* arena) {
  ArenaVector<ArgumentLeaf> leaves{ArenaAllocator<ArgumentLeaf>(arena)};
  parse_argument_vector(tokens, options, options_first, leaves);
  return leaves;
}

}  // namespace docopt
