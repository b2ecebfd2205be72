// The usage grammar. Only a bracket opens a new level of recursion; a long sequence, a
// long list of alternatives or a run of "..." is read in a loop. The rules append what
// they read to their caller's list, and option names are looked up in one table for
// the whole usage.
#include "docopt/usage_grammar.h"

#include "docopt/option_resolution.h"
#include "docopt/string_utils.h"

#include <docopt/docopt.h>

#include <algorithm>
#include <string_view>
#include <utility>

namespace docopt {

namespace {

struct Grammar {
  Tokens& tokens;
  std::vector<Option>& options;
  OptionNames& names;
  // Patterns read but not yet put into their group. Each rule pushes onto the top and
  // moves its part into a list of the exact size once it is complete, so no list is
  // grown one pattern at a time.
  PatternList stack;
};

// Moves the patterns from base to the top of the stack into a list of their own.
PatternList take_from(PatternList& stack, std::size_t base) {
  auto const begin = stack.begin() + static_cast<std::ptrdiff_t>(base);
  PatternList part(std::make_move_iterator(begin), std::make_move_iterator(stack.end()));
  stack.erase(begin, stack.end());
  return part;
}

// depth: the number of brackets open around the current token.
PatternList alternatives(Grammar& g, int depth);
void sequence(Grammar& g, int depth, PatternList& out);
void atom(Grammar& g, int depth, PatternList& out);

bool is(std::string const& token, char c) noexcept { return token.size() == 1 && token[0] == c; }

bool ends_sequence(Tokens const& tokens) {
  if (tokens.at_end()) return true;
  std::string const& token = tokens.peek();
  return is(token, ']') || is(token, ')') || is(token, '|');
}

std::shared_ptr<Pattern> make_alternative(PatternList list) {
  if (list.size() == 1) return std::move(list.front());
  return std::make_shared<Required>(std::move(list));
}

PatternList alternatives(Grammar& g, int depth) {
  std::size_t const base = g.stack.size();
  sequence(g, depth, g.stack);
  if (!is(g.tokens.peek(), '|')) return take_from(g.stack, base);
  std::shared_ptr<Pattern> first = make_alternative(take_from(g.stack, base));
  g.stack.push_back(std::move(first));
  while (is(g.tokens.peek(), '|')) {
    g.tokens.take();
    std::size_t const next = g.stack.size();
    sequence(g, depth, g.stack);
    std::shared_ptr<Pattern> alternative = make_alternative(take_from(g.stack, next));
    g.stack.push_back(std::move(alternative));
  }
  return {std::make_shared<Either>(take_from(g.stack, base))};
}

void sequence(Grammar& g, int depth, PatternList& out) {
  while (!ends_sequence(g.tokens)) {
    std::size_t const first = out.size();
    atom(g, depth, out);
    if (std::string_view(g.tokens.peek()) == "...") {
      g.tokens.take();
      std::shared_ptr<Pattern> repeated = std::make_shared<OneOrMore>(take_from(out, first));
      out.push_back(std::move(repeated));
    }
  }
}

template <typename Group>
void group(Grammar& g, int depth, char closing, char const* mismatch, PatternList& out) {
  g.tokens.take();
  if (depth >= max_usage_nesting) throw DocoptLanguageError("Usage pattern nested too deeply");
  PatternList inner = alternatives(g, depth + 1);
  if (g.tokens.at_end() || !is(g.tokens.take(), closing)) throw DocoptLanguageError(mismatch);
  out.push_back(std::make_shared<Group>(std::move(inner)));
}

bool is_argument_name(std::string const& token) {
  if (starts_with(token, "<") && token.size() >= 2 && token.back() == '>') return true;
  return std::all_of(token.begin(), token.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

void atom(Grammar& g, int depth, PatternList& out) {
  std::string const& token = g.tokens.peek();
  if (is(token, '[')) return group<Optional>(g, depth, ']', "Mismatched '['", out);
  if (is(token, '(')) return group<Required>(g, depth, ')', "Mismatched '('", out);
  std::string_view const text = token;
  if (text == "options") {
    g.tokens.take();
    out.push_back(std::make_shared<OptionsShortcut>());
    return;
  }
  if (starts_with(text, "--") && text != "--") return parse_long_option(g.tokens, g.options, g.names, out);
  if (starts_with(text, "-") && text != "-" && text != "--") return parse_short_options(g.tokens, g.options, g.names, out);

  std::string name = g.tokens.take();
  if (is_argument_name(name))
    out.push_back(std::make_shared<Argument>(std::move(name)));
  else
    out.push_back(std::make_shared<Command>(std::move(name)));
}

}  // namespace

std::shared_ptr<Required> parse_usage_pattern(std::string const& formal_usage, std::vector<Option>& options) {
  OptionNames names(options);
  return parse_usage_pattern(formal_usage, options, names);
}

std::shared_ptr<Required> parse_usage_pattern(std::string const& formal_usage, std::vector<Option>& options,
                                              OptionNames& names) {
  Tokens tokens = Tokens::from_usage(formal_usage);
  Grammar g{tokens, options, names, {}};
  PatternList result = alternatives(g, 0);
  if (!tokens.at_end()) throw DocoptLanguageError("Unexpected ending: '" + tokens.remainder() + "'");
  return std::make_shared<Required>(std::move(result));
}

PatternList parse_alternatives(Tokens& tokens, std::vector<Option>& options) {
  OptionNames names(options);
  Grammar g{tokens, options, names, {}};
  return alternatives(g, 0);
}

PatternList parse_sequence(Tokens& tokens, std::vector<Option>& options) {
  OptionNames names(options);
  Grammar g{tokens, options, names, {}};
  PatternList result;
  sequence(g, 0, result);
  return result;
}

PatternList parse_atom(Tokens& tokens, std::vector<Option>& options) {
  OptionNames names(options);
  Grammar g{tokens, options, names, {}};
  PatternList result;
  atom(g, 0, result);
  return result;
}

}  // namespace docopt
