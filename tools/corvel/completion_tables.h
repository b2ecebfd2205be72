// The completion model as flat tables, the form in which the generated scripts hold it:
// every name and default from the help text is data in a quoted array element, and the
// scripts' code, which is fixed, only compares and copies those elements. Also the other
// pieces that the three scripts share: their templates' filling and their names.
#ifndef CORVEL_TOOLS_CORVEL_COMPLETION_TABLES_H
#define CORVEL_TOOLS_CORVEL_COMPLETION_TABLES_H

#include "completion_model.h"

#include <string>
#include <utility>
#include <vector>

namespace corvel::cli {

// Each table is a name and its elements. States and options are numbered from 0 in the
// elements whatever the shell's first index; -1 stands for no state. Line sets are
// numbers whose bit i stands for line i, the usage's top-level alternative i
// (completion_model.h).
//   t_state, t_word, t_next, t_lines
//                            a command word from a state, the state it leads to, and
//                            the lines that have it there
//   s_other, s_file, s_dir   per state: the state after any other word, the lines that
//                            get file names (where a file or an argument of no known
//                            kind may come), and those where a directory may come
//   s_groups, s_grouplines   per state: the allowed groups of options and, in the same
//                            order, the lines that allow each, separated by spaces
//   g_opts                   per group: its options, separated by spaces
//   o_short, o_long, o_arg, o_rep, o_kind, o_lines, o_desc
//                            per option: its names, whether it takes an argument and
//                            may repeat (1 or 0), what is offered for its argument
//                            besides its defaults (0 nothing, 1 file names, 2 directory
//                            names; file names for an argument of no known kind without
//                            defaults), the lines that hold it, and what its
//                            description says
//   d_opt, d_value           the default values offered for an option's argument
//   x_opt, x_choice, x_branch, x_line
//                            an option that stands once on its line in a branch of a
//                            choice: typed, it rules out on that line the options of
//                            the choice's other branches
using CompletionTables = std::vector<std::pair<std::string, std::vector<std::string>>>;

CompletionTables completion_tables(CompletionModel const& model);

// The tables as array assignments, one per line, each line started by lead (such as
// "  local -a " for bash and zsh or "  set -l " for fish), the elements as quoted_list
// writes them (shell_quote.h).
std::string render_tables(CompletionTables const& tables, std::string const& lead, bool fish_syntax);

// Replaces every "@key@" of a script's template by its text.
std::string fill_template(std::string text, std::vector<std::pair<std::string, std::string>> const& fields);

// A name for the generated shell functions: the program name with every byte other
// than a letter or digit made an underscore.
std::string function_suffix(std::string const& program);

// Whether a program name can be written into a completion script's registration
// (zsh's "#compdef" line among them): letters, digits and . _ + - only, not starting with -.
bool is_plain_program_name(std::string const& program);

}  // namespace corvel::cli

#endif  // CORVEL_TOOLS_CORVEL_COMPLETION_TABLES_H
