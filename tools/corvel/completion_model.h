// What a completion script needs to know, derived from the usage: a small automaton over
// the positional words of a command line. Its states say which commands may come next,
// whether a free argument may, and which options the usage still allows; the options
// carry whether they take an argument, whether they may repeat, and their defaults.
//
// A state stands for the set of places in the usage that the words typed so far can have
// led to, each with the options met on the way there, so an option is allowed exactly
// when some way through the whole usage that fits the words holds it. Options typed so
// far do not narrow the ways (options may stand anywhere in a command line); the scripts
// only leave out those that cannot repeat.
#ifndef CORVEL_TOOLS_CORVEL_COMPLETION_MODEL_H
#define CORVEL_TOOLS_CORVEL_COMPLETION_MODEL_H

#include "usage_model.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace corvel::cli {

// What an argument's name suggests it holds, and so what is offered for it.
enum class ValueKind { none = 0, file = 1, directory = 2 };

// <file>, FILE, <input-file>, <paths> and the like are files; <dir>, <directory>,
// <folder> and the like are directories; anything else is neither.
ValueKind value_kind_of(std::string_view argument_name);

struct CompletionState {
  static constexpr std::size_t none = static_cast<std::size_t>(-1);
  std::vector<std::pair<std::string, std::size_t>> commands;  // command word -> next state, by word
  std::size_t other = none;   // the next state after any other word; none: no word fits here
  ValueKind argument = ValueKind::none;  // what is offered for a free argument here
  std::vector<std::size_t> options;      // the options allowed here, ascending
};

struct CompletionModel {
  std::string program;
  std::vector<OptionModel> options;
  std::vector<ValueKind> option_values;  // what an option's argument is, by option
  std::vector<CompletionState> states;   // states[0]: no positional word typed yet
};

// The usage has too many ways through it for a completion script of reasonable size.
class CompletionTooLarge : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The most states a model may have.
inline constexpr std::size_t max_completion_states = 2000;

CompletionModel build_completion_model(HelpModel const& help);

}  // namespace corvel::cli

#endif  // CORVEL_TOOLS_CORVEL_COMPLETION_MODEL_H
