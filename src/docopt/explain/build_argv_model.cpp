// build_argv_model: the argument vector read by the parse's own reader
// (parse_argument_vector) over an option table of the model's options, keeping the
// leaves read before a fault; each leaf knows the argument it came from.
#include "docopt/model/help_text_model.h"

#include "docopt/argv/parse_argument_vector.h"
#include "docopt/common/parse_error.h"
#include "docopt/usage/option_table.h"
#include "docopt/usage/tokens.h"

namespace docopt::model {

namespace {

// What the option resolvers found wrong with the argument at fault.
ArgvFault fault_of(ParseError const& error) {
  ArgvFault fault;
  fault.word = error.word();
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

}  // namespace

ArgvModel build_argv_model(HelpTextModel const& model, std::vector<std::string> const& argv, bool options_first) {
  NameTable names;
  OptionTable options(names);
  for (Option const& option : model.options)
    options.add(option.short_name, option.long_name, option.argcount, value(false));
  ArgvModel reading;
  ArenaVector<ArgumentLeaf> leaves{ArenaAllocator<ArgumentLeaf>(nullptr)};
  try {
    Tokens tokens(argv);
    parse_argument_vector(tokens, options, options_first, leaves);
  } catch (ParseError const& error) {
    reading.fault = fault_of(error);
  }
  // Options that the model lacks joined the table after its entries, as in a parse.
  std::size_t const known = model.options.size();
  for (ArgumentLeaf const& leaf : leaves) {
    if (leaf.is_positional()) {
      reading.items.push_back(ArgvItem{true, leaf.word, std::string(leaf.text), none, true});
    } else {
      bool const is_known = leaf.option < known;
      reading.items.push_back(ArgvItem{false, leaf.word, std::string(names[options[leaf.option].name]),
                                       is_known ? leaf.option : none, is_known});
    }
  }
  return reading;
}

}  // namespace docopt::model
