// What a completion script needs to know, derived from the usage: a small automaton over
// the positional words of a command line. Its states say which commands may come next,
// whether a free argument may, and which options the usage still allows; the options
// carry whether they take an argument, whether they may repeat, and their defaults.
//
// A state stands for the set of places in the usage that the words typed so far can have
// led to, each with the options met on the way there, so an option is allowed exactly
// when some way through the whole usage that fits the words holds it. A part of the
// usage that holds options only is one place, standing for its group of options. Options may stand
// anywhere in a command line, so the options typed so far narrow what is offered by line
// (a top-level alternative of the usage, below): everything offered carries the lines it
// comes from, and a typed option keeps only the lines that hold it.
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

// A line, here, is a top-level alternative of the usage: a branch of the choice that the
// whole usage is, once sequences of one element are looked through. Each usage line is one,
// but so is each branch of a choice that makes up a whole line: "prog (a | b)" has two,
// where the library's model has one usage line. A usage that is no choice is one line.
// A LineSet holds lines, bit i for line i. With more than max_top_level_alternatives
// lines, every line is line 0, and typed options narrow nothing.
using LineSet = std::uint32_t;
inline constexpr std::size_t max_top_level_alternatives = 30;

struct CompletionState {
  static constexpr std::size_t none = static_cast<std::size_t>(-1);
  struct Command {
    std::string word;
    std::size_t next;   // the state after the word
    LineSet lines;      // the lines that have the command here
  };
  struct AllowedGroup {
    std::size_t group;  // an entry of CompletionModel::groups
    LineSet lines;      // the lines that allow its options here
  };
  std::vector<Command> commands;       // by word
  std::size_t other = none;            // the next state after any other word; none: no word fits
  LineSet file_lines = 0;              // lines where a file argument may come here
  LineSet directory_lines = 0;         // lines where a directory argument may come here
  LineSet free_lines = 0;              // lines where an argument of no known kind may come here
  std::vector<AllowedGroup> groups;    // by group number
};

// An option that stands once in its usage line, in one branch of a choice ("|") that no
// "..." repeats: once it is typed, the options that stand only in the other branches
// are not allowed on that line.
struct ExclusiveOption {
  std::size_t option;
  std::size_t choice;  // the choice, numbered over the whole usage
  std::size_t branch;  // its branch of the choice
  LineSet line;        // the line the choice is on
};

struct CompletionModel {
  std::string program;
  std::vector<OptionModel> options;
  std::vector<ValueKind> option_values;  // what an option's argument is, by option
  std::vector<LineSet> option_lines;     // the lines that hold an option anywhere, by option
  // The options of each part of the usage that holds options only (such as "[options]"
  // or "[--installed | --available]"), sorted: states allow options a group at a time,
  // so that a group allowed in many states is listed once.
  std::vector<std::vector<std::size_t>> groups;
  std::vector<CompletionState> states;   // states[0]: no positional word typed yet
  std::vector<ExclusiveOption> exclusive;
};

// The options a state allows, each with the lines that allow it, by option number.
std::vector<std::pair<std::size_t, LineSet>> allowed_options(CompletionModel const& model,
                                                             CompletionState const& state);

// The usage has too many ways through it for a completion script of reasonable size,
// or making the script would cost more than a bound proportional to the help text.
class CompletionTooLarge : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The most states a model may have, per line (top-level alternative).
inline constexpr std::size_t max_completion_states = 500;

// Throws CompletionTooLarge when the model would need more states, or more work, than
// the bounds allow; the work allowed grows with the size of the help model, so that the
// cost of a completion script stays proportional to its help text.
CompletionModel build_completion_model(HelpModel const& help);

}  // namespace corvel::cli

#endif  // CORVEL_TOOLS_CORVEL_COMPLETION_MODEL_H
