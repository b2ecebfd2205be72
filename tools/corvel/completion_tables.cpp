#include "completion_tables.h"

#include "shell_quote.h"

#include <cctype>

namespace corvel::cli {

namespace {

std::string number(std::size_t n) { return n == CompletionState::none ? "-1" : std::to_string(n); }
std::string flag(bool b) { return b ? "1" : "0"; }
std::string kind(ValueKind k) { return std::to_string(static_cast<int>(k)); }

}  // namespace

CompletionTables completion_tables(CompletionModel const& model) {
  CompletionTables tables = {{"t_state", {}}, {"t_word", {}}, {"t_next", {}}, {"s_other", {}},
                             {"s_arg", {}},   {"s_opts", {}}, {"o_short", {}}, {"o_long", {}},
                             {"o_arg", {}},   {"o_rep", {}},  {"o_kind", {}},  {"d_opt", {}},
                             {"d_value", {}}};
  auto table = [&tables](std::size_t i) -> std::vector<std::string>& { return tables[i].second; };
  for (std::size_t s = 0; s < model.states.size(); ++s) {
    CompletionState const& state = model.states[s];
    for (auto const& [word, next] : state.commands) {
      table(0).push_back(number(s));
      table(1).push_back(word);
      table(2).push_back(number(next));
    }
    table(3).push_back(number(state.other));
    table(4).push_back(kind(state.argument));
    std::string options;
    for (std::size_t const option : state.options) options += (options.empty() ? "" : " ") + number(option);
    table(5).push_back(options);
  }
  for (std::size_t o = 0; o < model.options.size(); ++o) {
    OptionModel const& option = model.options[o];
    table(6).push_back(option.short_name);
    table(7).push_back(option.long_name);
    table(8).push_back(flag(option.takes_argument));
    table(9).push_back(flag(option.repeatable));
    table(10).push_back(kind(model.option_values[o]));
    for (std::string const& value : option.defaults) {
      table(11).push_back(number(o));
      table(12).push_back(value);
    }
  }
  return tables;
}

std::string render_tables(CompletionTables const& tables, std::string const& lead, bool fish_syntax) {
  std::string text;
  for (auto const& [name, elements] : tables) {
    text += lead + name + (fish_syntax ? "" : "=(");
    bool first = true;
    for (std::string const& element : elements) {
      if (!first || fish_syntax) text += ' ';
      text += fish_syntax ? fish_quote(element) : posix_quote(element);
      first = false;
    }
    text += fish_syntax ? "\n" : ")\n";
  }
  return text;
}

std::string function_suffix(std::string const& program) {
  std::string suffix;
  for (char const c : program) suffix += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return suffix;
}

bool is_plain_program_name(std::string const& program) {
  if (program.empty() || program.front() == '-') return false;
  for (char const c : program) {
    bool const plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                       c == '_' || c == '+' || c == '-';
    if (!plain) return false;
  }
  return true;
}

}  // namespace corvel::cli
