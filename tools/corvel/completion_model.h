// What a completion script needs to know, derived from the usage: a small automaton over
// the positional words of a command line. Its states say which commands may come next,
// whether a free argument may, and which options the usage still allows; the options
// carry whether they take an argument, whether they may repeat, and their defaults.
//
// A state stands for the set of places in the usage that the words typed so far can have
// led to, each with the options met on the way there, so an option is allowed exactly
// when some way through the whole usage that fits the words holds it. Options may stand
// anywhere in a command line, so the options typed so far narrow what is offered by usage
// line: everything offered carries the lines it comes from, and a typed option keeps
// only the lines that hold it.
#ifndef CORVEL_TOOLS_CORVEL_COMPLETION_MODEL_H
#define CORVEL_TOOLS_CORVEL_COMPLETION_MODEL_H

#include "usage_model.h"

#include <cstddef>
#include <cstdint>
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

// A set of usage lines, bit i for line i. With more than max_usage_lines lines, every
// line is line 0, and typed options narrow nothing.
using LineSet = std::uint32_t;
inline constexpr std::size_t max_usage_lines = 30;

struct CompletionState {
  static constexpr std::size_t none = static_cast<std::size_t>(-1);
  struct Command {
    std::string word;
    std::size_t next;   // the state after the word
    LineSet lines;      // the lines that have the command here
  };
  struct AllowedOption {
    std::size_t option;
    LineSet lines;      // the lines that allow the option here
  };
  std::vector<Command> commands;       // by word
  std::size_t other = none;            // the next state after any other word; none: no word fits
  LineSet file_lines = 0;              // lines where a file argument may come here
  LineSet directory_lines = 0;         // lines where a directory argument may come here
  std::vector<AllowedOption> options;  // by option number
};

struct CompletionModel {
  std::string program;
  std::vector<OptionModel> options;
  std::vector<ValueKind> option_values;  // what an option's argument is, by option
  std::vector<LineSet> option_lines;     // the lines that hold an option anywhere, by option
  std::vector<CompletionState> states;   // states[0]: no positional word typed yet
};

// The usage has too many ways through it for a completion script of reasonable size.
class CompletionTooLarge : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The most states a model may have.
inline constexpr std::size_t max_completion_states = 500;

CompletionModel build_completion_model(HelpModel const& help);

}  // namespace corvel::cli

#endif  // CORVEL_TOOLS_CORVEL_COMPLETION_MODEL_H
