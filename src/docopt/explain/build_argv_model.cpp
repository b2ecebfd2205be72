// build_argv_model: the argument vector read by the parser's option resolvers, word by
// word, over an option table of the model's options, so that every leaf knows the word
// it came from and a fault the word at which reading stopped.
#include "docopt/model/help_text_model.h"

#include "docopt/common/parse_error.h"
#include "docopt/common/string_utils.h"
#include "docopt/usage/option_resolution.h"
#include "docopt/usage/tokens.h"

#include <utility>

namespace docopt::model {

namespace {

// What the option resolvers found wrong with the word at i.
ArgvFault fault_of(ParseError const& error, std::size_t word) {
  ArgvFault fault;
  fault.word = word;
  fault.name = error.name();
  switch (error.kind()) {
    case ParseError::Kind::not_a_unique_prefix: fault.kind = ArgvFault::Kind::ambiguous_prefix; break;
    case ParseError::Kind::specified_ambiguously: fault.kind = ArgvFault::Kind::described_twice; break;
    case ParseError::Kind::must_not_have_argument: fault.kind = ArgvFault::Kind::takes_no_value; break;
    case ParseError::Kind::requires_argument: fault.kind = ArgvFault::Kind::needs_value; break;
    // The resolvers raise no other kind.
    default: fault.kind = ArgvFault::Kind::needs_value; break;
  }
  return fault;
}

class ArgvReader {
 public:
  ArgvReader(HelpTextModel const& model, std::vector<std::string> const& argv)
      : argv_(argv), options_(names_), known_(model.options.size()) {
    for (Option const& option : model.options)
      options_.add(option.short_name, option.long_name, option.argcount, value(false));
  }

  ArgvModel read(bool options_first) {
    std::size_t i = 0;
    while (i < argv_.size() && !reading_.fault) {
      std::string const& token = argv_[i];
      if (token == "--" || (options_first && !is_option(token))) {
        for (; i < argv_.size(); ++i) add_positional(i);
      } else if (is_option(token)) {
        i += resolve(i, starts_with(token, "--"));
      } else {
        add_positional(i++);
      }
    }
    return std::move(reading_);
  }

 private:
  static bool is_option(std::string const& token) { return starts_with(token, "-") && token != "-"; }

  void add_positional(std::size_t i) { reading_.items.push_back(ArgvItem{true, i, argv_[i], none, true}); }

  // Resolves the option word at i, with the word after it for an argument; returns how
  // many words were used. Options the model lacks join the table, as in a parse.
  std::size_t resolve(std::size_t i, bool is_long) {
    std::vector<std::string_view> slice{argv_[i]};
    if (i + 1 < argv_.size()) slice.emplace_back(argv_[i + 1]);
    std::size_t const offered = slice.size();
    Tokens tokens(std::move(slice), true);
    std::vector<ArgumentLeaf> leaves;
    try {
      if (is_long) {
        parse_long_option(tokens, options_, leaves);
      } else {
        parse_short_options(tokens, options_, leaves);
      }
    } catch (ParseError const& error) {
      reading_.fault = fault_of(error, i);
      return 1;
    }
    for (ArgumentLeaf const& leaf : leaves) {
      std::string name(names_[options_[leaf.option].name]);
      bool const known = leaf.option < known_;
      reading_.items.push_back(ArgvItem{false, i, std::move(name), known ? leaf.option : none, known});
    }
    return offered == 2 && tokens.at_end() ? 2 : 1;
  }

  std::vector<std::string> const& argv_;
  NameTable names_;
  OptionTable options_;
  std::size_t known_;  // the entries of the model; those after them were added here
  ArgvModel reading_;
};

}  // namespace

ArgvModel build_argv_model(HelpTextModel const& model, std::vector<std::string> const& argv, bool options_first) {
  return ArgvReader(model, argv).read(options_first);
}

}  // namespace docopt::model
