/*
 * Flattens a completion model into named string arrays and writes them as shell array
 * declarations, with helpers that fill script templates and derive or check names.
 * completion_tables appends one element to each column of a family per row, so elements at the
 * same position belong together. render_tables turns the columns into text, which a script's
 * generator passes to fill_template as one of the fields.
 */
#include "completion_tables.h"

#include "shell_quote.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace corvel::cli {

namespace {

// The missing state becomes -1, which the zsh script recognises by testing for a state below 0.
std::string number(std::size_t n) { return n == CompletionState::none ? "-1" : std::to_string(n); }
std::string flag(bool b) { return b ? "1" : "0"; }
std::string kind(ValueKind k) { return std::to_string(static_cast<int>(k)); }

// An argument of no known kind takes any word, and file names are the shells' default
// for one: the scripts offer file names where such an argument may come, and for such
// an argument of an option that has no defaults to offer.
LineSet file_name_lines(CompletionState const& state) { return state.file_lines | state.free_lines; }

// An option with an argument of no known kind gets file names only when it has no defaults; with a
// default such as "json" it keeps kind 0 and offers just that.
ValueKind offered_value_kind(CompletionModel const& model, std::size_t o) {
  OptionModel const& option = model.options[o];
  ValueKind const kind = model.option_values[o];
  return kind == ValueKind::none && option.takes_argument && option.defaults.empty() ? ValueKind::file : kind;
}

}  // namespace

CompletionTables completion_tables(CompletionModel const& model) {
  // Every table is declared, empty or not.
  CompletionTables tables;
  for (char const* name : {"t_state", "t_word", "t_next", "t_lines", "s_other", "s_file", "s_dir", "s_groups",
                           "s_grouplines", "g_opts", "o_short", "o_long", "o_arg", "o_rep", "o_kind", "o_lines",
                           "o_desc", "d_opt", "d_value", "x_opt", "x_choice", "x_branch", "x_line"})
    tables.emplace_back(name, std::vector<std::string>());
  // The name must be one of those listed above, because the result of find_if is dereferenced
  // without a test for the end.
  auto table = [&tables](std::string_view name) -> std::vector<std::string>& {
    return std::find_if(tables.begin(), tables.end(), [name](auto const& entry) { return entry.first == name; })->second;
  };
  for (std::size_t s = 0; s < model.states.size(); ++s) {
    CompletionState const& state = model.states[s];
    for (CompletionState::Command const& command : state.commands) {
      table("t_state").push_back(number(s));
      table("t_word").push_back(command.word);
      table("t_next").push_back(number(command.next));
      table("t_lines").push_back(std::to_string(command.lines));
    }
  }
  for (CompletionState const& state : model.states) {
    // Even an empty element is pushed, since a state's number is its position in these five
    // columns.
    table("s_other").push_back(number(state.other));
    table("s_file").push_back(std::to_string(file_name_lines(state)));
    table("s_dir").push_back(std::to_string(state.directory_lines));
    std::string groups, lines;
    // The two strings run in parallel: groups 2 and 5 with line sets 1 and 3 give "2 5" and "1 3".
    for (CompletionState::AllowedGroup const& allowed : state.groups) {
      groups += (groups.empty() ? "" : " ") + number(allowed.group);
      lines += (lines.empty() ? "" : " ") + std::to_string(allowed.lines);
    }
    table("s_groups").push_back(groups);
    table("s_grouplines").push_back(lines);
  }
  for (std::vector<std::size_t> const& group : model.groups) {
    std::string options;
    for (std::size_t const option : group) options += (options.empty() ? "" : " ") + number(option);
    table("g_opts").push_back(options);
  }
  for (std::size_t o = 0; o < model.options.size(); ++o) {
    OptionModel const& option = model.options[o];
    table("o_short").push_back(option.short_name);
    table("o_long").push_back(option.long_name);
    table("o_arg").push_back(flag(option.takes_argument));
    table("o_rep").push_back(flag(option.repeatable));
    table("o_kind").push_back(kind(offered_value_kind(model, o)));
    table("o_lines").push_back(std::to_string(model.option_lines[o]));
    table("o_desc").push_back(option.description);
  }
  // An option with two defaults gets two rows with the same d_opt, and one without defaults gets
  // none.
  for (std::size_t o = 0; o < model.options.size(); ++o) {
    for (std::string const& value : model.options[o].defaults) {
      table("d_opt").push_back(number(o));
      table("d_value").push_back(value);
    }
  }
  for (ExclusiveOption const& exclusive : model.exclusive) {
    table("x_opt").push_back(number(exclusive.option));
    table("x_choice").push_back(number(exclusive.choice));
    table("x_branch").push_back(number(exclusive.branch));
    table("x_line").push_back(std::to_string(exclusive.line));
  }
  return tables;
}

// Nothing is written between name and list, so quoted_list has to supply the shell's assignment
// syntax itself.
std::string render_tables(CompletionTables const& tables, std::string const& lead, bool fish_syntax) {
  std::string text;
  for (auto const& [name, elements] : tables) text += lead + name + quoted_list(elements, fish_syntax) + '\n';
  return text;
}

// Scans once from left to right and never rescans an inserted value, so an "@" inside a table
// element stays as it is.
std::string fill_template(std::string text, std::vector<std::pair<std::string, std::string>> const& fields) {
  std::string filled;
  std::size_t position = 0;
  for (std::size_t at = text.find('@'); at != std::string::npos; at = text.find('@', position)) {
    std::size_t const end = text.find('@', at + 1);
    bool replaced = false;
    if (end != std::string::npos) {
      std::string const key = text.substr(at + 1, end - at - 1);
      for (auto const& [name, value] : fields) {
        if (name != key) continue;
        filled.append(text, position, at - position).append(value);
        position = end + 1;
        replaced = true;
        break;
      }
    }
    // Only the opening "@" is copied, so the next one can still open a key: in "a@b@program@", "b"
    // is no field, and "@program@" is then found and replaced.
    if (!replaced) {
      filled.append(text, position, at + 1 - position);
      position = at + 1;
    }
  }
  return filled.append(text, position, std::string::npos);
}

std::string function_suffix(std::string const& program) {
  std::string suffix;
  // The cast is needed because isalnum is undefined for negative char values; "my-tool.sh" gives
  // "my_tool_sh".
  for (char const c : program) suffix += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return suffix;
}

bool is_plain_program_name(std::string const& program) {
  // A leading "-" could be read as an option by the command that receives the name.
  if (program.empty() || program.front() == '-') return false;
  for (char const c : program) {
    bool const plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                       c == '_' || c == '+' || c == '-';
    if (!plain) return false;
  }
  return true;
}

}  // namespace corvel::cli
