// The usage grammar. Only a bracket opens a new level of recursion; a long sequence, a
// long list of alternatives or a run of "..." is read in a loop. The rules push what
// they read onto one stack, equal nodes are made once and shared, and option names are
// looked up in one table for the whole usage.
#include "docopt/usage_grammar.h"

#include "docopt/option_resolution.h"
#include "docopt/string_utils.h"

#include <docopt/docopt.h>

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <utility>

namespace docopt {

namespace {

struct Grammar {
  // The stack seldom holds more than a few dozen patterns, so it starts with room for
  // them rather than moving while it grows.
  Grammar(Tokens& t, std::vector<Option>& o, OptionNames& n) : tokens(t), options(o), names(n) {
    stack.reserve(64);
    hashes.reserve(64);
  }

  Tokens& tokens;
  std::vector<Option>& options;
  OptionNames& names;
  // Patterns read but not yet put into their group, and the hash of each. Each rule
  // pushes onto the top and moves its part into a list of the exact size once it is
  // complete, so no list is grown one pattern at a time.
  PatternList stack;
  std::vector<std::uint64_t> hashes;
  // Every distinct node made so far. Equal nodes are interchangeable, so each is made
  // once and shared: the grammar builds the graph that unification would make of the
  // tree, without the duplicates to build and destroy. Nodes with equal hashes are
  // compared before one stands for the other.
  // Nodes are made children first and earlier before later, which is the order in which
  // unification meets them, so the node kept is the one it would keep.
  UnificationSet made;
  // Option leaves are never equal to other kinds of node, so they are shared per list
  // entry rather than through made.
  UsageOptionLeaves option_leaves;
  bool made_options_shortcut = false;
};

template <typename Group>
std::shared_ptr<Pattern> make_group(PatternList children) {
  return std::make_shared<Group>(std::move(children));
}
// "[options]" is read without children; they are filled in once the usage is read.
template <>
std::shared_ptr<Pattern> make_group<OptionsShortcut>(PatternList) {
  return std::make_shared<OptionsShortcut>();
}

// Replaces the patterns from base to the top of the stack by one Group of them.
template <typename Group>
void make_branch(Grammar& g, std::size_t base) {
  auto const first = static_cast<std::ptrdiff_t>(base);
  std::uint64_t h = hash_combine(class_code(Group::class_kind), g.stack.size() - base);
  for (auto it = g.hashes.begin() + first; it != g.hashes.end(); ++it) h = hash_combine(h, *it);
  auto const children_begin = g.stack.begin() + first;
  std::size_t const count = g.stack.size() - base;
  // The children are distinct nodes of made, or the option leaves shared per entry, so
  // an equal branch of made has these very children, or equal option leaves.
  auto const same = [&](Pattern const& held) {
    if (held.kind() != Group::class_kind) return false;
    PatternList const& children = static_cast<BranchPattern const&>(held).children();
    return children.size() == count && std::equal(children.begin(), children.end(), children_begin,
                                                   [](auto const& x, auto const& y) { return equal_nodes(*x, *y); });
  };
  std::shared_ptr<Pattern>& node = g.made.place_for(h, same);
  if (!node) {
    PatternList part(std::make_move_iterator(g.stack.begin() + first), std::make_move_iterator(g.stack.end()));
    node = make_group<Group>(std::move(part));
  }
  g.stack.erase(g.stack.begin() + first, g.stack.end());
  g.hashes.resize(base);
  g.stack.push_back(node);
  g.hashes.push_back(h);
}

// Moves the patterns from base to the top of the stack into a list of their own.
PatternList take_from(Grammar& g, std::size_t base) {
  auto const begin = g.stack.begin() + static_cast<std::ptrdiff_t>(base);
  PatternList part(std::make_move_iterator(begin), std::make_move_iterator(g.stack.end()));
  g.stack.erase(begin, g.stack.end());
  g.hashes.resize(base);
  return part;
}

// Each rule pushes what it reads onto the stack. depth: the number of brackets open
// around the current token.
void alternatives(Grammar& g, int depth);
void sequence(Grammar& g, int depth);
void atom(Grammar& g, int depth);

bool is(std::string const& token, char c) noexcept { return token.size() == 1 && token[0] == c; }

bool ends_sequence(Tokens const& tokens) {
  if (tokens.at_end()) return true;
  std::string const& token = tokens.peek();
  return is(token, ']') || is(token, ')') || is(token, '|');
}

// An alternative of one pattern is that pattern; of several, their sequence.
void make_alternative(Grammar& g, std::size_t base) {
  if (g.stack.size() - base != 1) make_branch<Required>(g, base);
}

void alternatives(Grammar& g, int depth) {
  std::size_t const base = g.stack.size();
  sequence(g, depth);
  if (!is(g.tokens.peek(), '|')) return;
  make_alternative(g, base);
  while (is(g.tokens.peek(), '|')) {
    g.tokens.skip();
    std::size_t const next = g.stack.size();
    sequence(g, depth);
    make_alternative(g, next);
  }
  make_branch<Either>(g, base);
}

void sequence(Grammar& g, int depth) {
  while (!ends_sequence(g.tokens)) {
    std::size_t const first = g.stack.size();
    atom(g, depth);
    if (std::string_view(g.tokens.peek()) == "...") {
      g.tokens.skip();
      make_branch<OneOrMore>(g, first);
    }
  }
}

template <typename Group>
void group(Grammar& g, int depth, char closing, char const* mismatch) {
  g.tokens.skip();
  if (depth >= max_usage_nesting) throw DocoptLanguageError("Usage pattern nested too deeply");
  std::size_t const base = g.stack.size();
  alternatives(g, depth + 1);
  if (g.tokens.at_end() || !is(g.tokens.peek(), closing)) throw DocoptLanguageError(mismatch);
  g.tokens.skip();
  make_branch<Group>(g, base);
}

bool is_argument_name(std::string const& token) {
  if (starts_with(token, "<") && token.size() >= 2 && token.back() == '>') return true;
  return std::all_of(token.begin(), token.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

void atom(Grammar& g, int depth) {
  std::string const& token = g.tokens.peek();
  if (is(token, '[')) return group<Optional>(g, depth, ']', "Mismatched '['");
  if (is(token, '(')) return group<Required>(g, depth, ')', "Mismatched '('");
  std::string_view const text = token;
  if (text == "options") {
    g.tokens.skip();
    make_branch<OptionsShortcut>(g, g.stack.size());
    g.made_options_shortcut = true;
    return;
  }
  if (starts_with(text, "--") && text != "--") {
    parse_long_option(g.tokens, g.options, g.names, g.stack, g.option_leaves, g.hashes);
  } else if (starts_with(text, "-") && text != "-" && text != "--") {
    parse_short_options(g.tokens, g.options, g.names, g.stack, g.option_leaves, g.hashes);
  } else {
    // Looked up by hash before it is made, so that a repeated name costs no node. The
    // values are those the constructors give: none for an argument, false for a command.
    std::string name = g.tokens.take();
    bool const argument = is_argument_name(name);
    std::uint64_t const h = argument ? LeafPattern::hash_of(Pattern::Kind::Argument, name, value())
                                     : LeafPattern::hash_of(Pattern::Kind::Command, name, value(false));
    Pattern::Kind const kind = argument ? Pattern::Kind::Argument : Pattern::Kind::Command;
    auto const same = [&](Pattern const& held) {
      // What the constructors give: no value for an argument, false for a command.
      auto const& leaf = static_cast<LeafPattern const&>(held);
      return held.kind() == kind && leaf.name() == name && leaf.get_value() == (argument ? value() : value(false));
    };
    std::shared_ptr<Pattern>& node = g.made.place_for(h, same);
    if (!node && argument) node = std::make_shared<Argument>(std::move(name));
    if (!node) node = std::make_shared<Command>(std::move(name));
    g.stack.push_back(node);
    g.hashes.push_back(h);
  }
}

}  // namespace

std::shared_ptr<Required> parse_usage_pattern(std::string const& formal_usage, std::vector<Option>& options) {
  OptionNames names(options);
  return parse_usage_pattern(formal_usage, options, names);
}

std::shared_ptr<Required> parse_usage_pattern(std::string const& formal_usage, std::vector<Option>& options,
                                              OptionNames& names, bool* has_options_shortcut) {
  Tokens tokens = Tokens::from_usage(formal_usage);
  Grammar g(tokens, options, names);
  alternatives(g, 0);
  if (!tokens.at_end()) throw DocoptLanguageError("Unexpected ending: '" + tokens.remainder() + "'");
  if (has_options_shortcut) *has_options_shortcut = g.made_options_shortcut;
  // The root is not one of the nodes that unification shares, so it is made apart.
  return std::make_shared<Required>(take_from(g, 0));
}

PatternList parse_alternatives(Tokens& tokens, std::vector<Option>& options) {
  OptionNames names(options);
  Grammar g(tokens, options, names);
  alternatives(g, 0);
  return take_from(g, 0);
}

PatternList parse_sequence(Tokens& tokens, std::vector<Option>& options) {
  OptionNames names(options);
  Grammar g(tokens, options, names);
  sequence(g, 0);
  return take_from(g, 0);
}

PatternList parse_atom(Tokens& tokens, std::vector<Option>& options) {
  OptionNames names(options);
  Grammar g(tokens, options, names);
  atom(g, 0);
  return take_from(g, 0);
}

}  // namespace docopt
