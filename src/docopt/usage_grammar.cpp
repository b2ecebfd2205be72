// The usage grammar. Only a bracket opens a new level of recursion; a long sequence, a
// long list of alternatives or a run of "..." is read in a loop.
#include "docopt/usage_grammar.h"

#include "docopt/option_resolution.h"
#include "docopt/string_utils.h"

#include <docopt/docopt.h>

#include <algorithm>
#include <utility>

namespace docopt {

namespace {

// depth: the number of brackets open around the current token.
PatternList alternatives(Tokens& tokens, std::vector<Option>& options, int depth);
PatternList sequence(Tokens& tokens, std::vector<Option>& options, int depth);
PatternList atom(Tokens& tokens, std::vector<Option>& options, int depth);

bool ends_sequence(Tokens const& tokens) {
  if (tokens.at_end()) return true;
  std::string const& token = tokens.peek();
  return token == "]" || token == ")" || token == "|";
}

std::shared_ptr<Pattern> make_alternative(PatternList list) {
  if (list.size() == 1) return std::move(list.front());
  return std::make_shared<Required>(std::move(list));
}

PatternList alternatives(Tokens& tokens, std::vector<Option>& options, int depth) {
  PatternList first = sequence(tokens, options, depth);
  if (tokens.peek() != "|") return first;
  PatternList choices;
  choices.push_back(make_alternative(std::move(first)));
  while (tokens.peek() == "|") {
    tokens.take();
    choices.push_back(make_alternative(sequence(tokens, options, depth)));
  }
  return {std::make_shared<Either>(std::move(choices))};
}

PatternList sequence(Tokens& tokens, std::vector<Option>& options, int depth) {
  PatternList result;
  while (!ends_sequence(tokens)) {
    PatternList part = atom(tokens, options, depth);
    if (tokens.peek() == "...") {
      tokens.take();
      result.push_back(std::make_shared<OneOrMore>(std::move(part)));
    } else {
      result.insert(result.end(), std::make_move_iterator(part.begin()), std::make_move_iterator(part.end()));
    }
  }
  return result;
}

template <typename Group>
PatternList group(Tokens& tokens, std::vector<Option>& options, int depth, char const* closing,
                  char const* mismatch) {
  tokens.take();
  if (depth >= max_usage_nesting) throw DocoptLanguageError("Usage pattern nested too deeply");
  PatternList inner = alternatives(tokens, options, depth + 1);
  if (tokens.at_end() || tokens.take() != closing) throw DocoptLanguageError(mismatch);
  return {std::make_shared<Group>(std::move(inner))};
}

bool is_argument_name(std::string const& token) {
  if (starts_with(token, "<") && token.size() >= 2 && token.back() == '>') return true;
  return std::all_of(token.begin(), token.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

PatternList atom(Tokens& tokens, std::vector<Option>& options, int depth) {
  std::string const& token = tokens.peek();
  if (token == "[") return group<Optional>(tokens, options, depth, "]", "Mismatched '['");
  if (token == "(") return group<Required>(tokens, options, depth, ")", "Mismatched '('");
  if (token == "options") {
    tokens.take();
    return {std::make_shared<OptionsShortcut>()};
  }
  if (starts_with(token, "--") && token != "--") return parse_long_option(tokens, options);
  if (starts_with(token, "-") && token != "-" && token != "--") return parse_short_options(tokens, options);

  std::string name = tokens.take();
  if (is_argument_name(name)) return {std::make_shared<Argument>(std::move(name))};
  return {std::make_shared<Command>(std::move(name))};
}

}  // namespace

std::shared_ptr<Required> parse_usage_pattern(std::string const& formal_usage, std::vector<Option>& options) {
  Tokens tokens = Tokens::from_usage(formal_usage);
  PatternList result = alternatives(tokens, options, 0);
  if (!tokens.at_end()) throw DocoptLanguageError("Unexpected ending: '" + tokens.remainder() + "'");
  return std::make_shared<Required>(std::move(result));
}

PatternList parse_alternatives(Tokens& tokens, std::vector<Option>& options) {
  return alternatives(tokens, options, 0);
}

PatternList parse_sequence(Tokens& tokens, std::vector<Option>& options) { return sequence(tokens, options, 0); }

PatternList parse_atom(Tokens& tokens, std::vector<Option>& options) { return atom(tokens, options, 0); }

}  // namespace docopt
