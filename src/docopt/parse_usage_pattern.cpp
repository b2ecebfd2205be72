// parse_usage_pattern: the usage grammar. Only a bracket opens a new level of recursion;
// a long sequence, a long list of alternatives or a run of "..." is read in a loop. The
// rules push the nodes they read onto one stack, and each group replaces its part of
// the stack by one node.
#include "docopt/usage_grammar.h"

#include "docopt/option_resolution.h"
#include "docopt/string_utils.h"
#include "docopt/tokens.h"

#include <docopt/docopt.h>

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <utility>

namespace docopt {

namespace {

// seed XOR (v + 0x9e3779b9 + (seed << 6) + (seed >> 2)).
std::uint64_t combine(std::uint64_t seed, std::uint64_t v) noexcept { return hash_combine(seed, v); }

class Grammar {
 public:
  Grammar(Usage& usage, Tokens tokens) : usage_(usage), tokens_(std::move(tokens)) {}

  void read() {
    reserve();
    alternatives(0);
    if (!tokens_.at_end()) throw DocoptLanguageError("Unexpected ending: '" + tokens_.remainder() + "'");
    // The root is not one of the shared nodes: nothing else can hold it.
    usage_.root = usage_.add_branch(Kind::Required, stack_.data(), stack_.size());
  }

 private:
  // Each token makes at most one node, and most tokens repeat ones met before.
  void reserve() {
    std::size_t const room = tokens_.size_hint() / 2 + 8;
    usage_.nodes.reserve(room);
    usage_.parents.reserve(room);
    usage_.leaves.reserve(room / 2);
    usage_.children.reserve(room);
    usage_.names.reserve(usage_.names.size() + room / 2);
    branches_.reserve(room / 2);
    stack_.reserve(64);
  }

  static bool is(std::string_view token, char c) noexcept { return token.size() == 1 && token[0] == c; }
  static bool is_dots(std::string_view token) noexcept {
    return token.size() == 3 && token[0] == '.' && token[1] == '.' && token[2] == '.';
  }

  bool ends_sequence() const {
    std::string_view const token = tokens_.peek();
    return tokens_.at_end() || is(token, ']') || is(token, ')') || is(token, '|');
  }

  // Replaces the nodes from base to the top of the stack by one branch of them: the
  // branch made before with the same kind and children, or a new one.
  void make_branch(Kind kind, std::size_t base) {
    std::uint32_t const* const first = stack_.data() + base;
    std::size_t const count = stack_.size() - base;
    std::uint64_t h = combine(static_cast<std::uint64_t>(kind), count);
    for (std::size_t i = 0; i < count; ++i) h = combine(h, first[i]);
    auto const same = [&](std::uint32_t id) {
      Node const& node = usage_.nodes[id];
      return node.kind == kind && node.count == count &&
             std::equal(first, first + count, usage_.children.begin() + node.first);
    };
    std::uint32_t id = branches_.find(h, same);
    if (id == none) {
      id = usage_.add_branch(kind, first, count);
      branches_.insert(h, id);
      if (kind == Kind::OptionsShortcut) usage_.shortcut = id;
    }
    stack_.resize(base);
    stack_.push_back(id);
  }

  // An alternative of one node is that node; of several, their sequence.
  void make_alternative(std::size_t base) {
    if (stack_.size() - base != 1) make_branch(Kind::Required, base);
  }

  void alternatives(int depth) {
    std::size_t const base = stack_.size();
    sequence(depth);
    if (!is(tokens_.peek(), '|')) return;
    make_alternative(base);
    while (is(tokens_.peek(), '|')) {
      tokens_.skip();
      std::size_t const next = stack_.size();
      sequence(depth);
      make_alternative(next);
    }
    make_branch(Kind::Either, base);
  }

  void sequence(int depth) {
    while (!ends_sequence()) {
      std::size_t const first = stack_.size();
      atom(depth);
      if (is_dots(tokens_.peek())) {
        tokens_.skip();
        make_branch(Kind::OneOrMore, first);
      }
    }
  }

  void group(Kind kind, int depth, char closing, char const* mismatch) {
    tokens_.skip();
    if (depth >= max_usage_nesting) throw DocoptLanguageError("Usage pattern nested too deeply");
    std::size_t const base = stack_.size();
    alternatives(depth + 1);
    if (tokens_.at_end() || !is(tokens_.peek(), closing)) throw DocoptLanguageError(mismatch);
    tokens_.skip();
    make_branch(kind, base);
  }

  static bool is_argument_name(std::string_view token) {
    if (starts_with(token, "<") && token.size() >= 2 && token.back() == '>') return true;
    return std::all_of(token.begin(), token.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
  }

  void atom(int depth) {
    std::string_view const token = tokens_.peek();
    if (is(token, '[')) return group(Kind::Optional, depth, ']', "Mismatched '['");
    if (is(token, '(')) return group(Kind::Required, depth, ')', "Mismatched '('");
    if (token.size() == 7 && token == "options") {
      tokens_.skip();
      make_branch(Kind::OptionsShortcut, stack_.size());
      return;
    }
    // "-" and "--" are commands; any other word that begins with a dash an option.
    bool const dash = token.size() >= 2 && token[0] == '-';
    if (dash && token[1] == '-' && token.size() > 2) {
      option_leaves(parse_long_option);
    } else if (dash && !(token[1] == '-')) {
      option_leaves(parse_short_options);
    } else {
      word_leaf(tokens_.take());
    }
  }

  // The one leaf of each option entry, made at its first mention.
  void option_leaves(void (*resolve)(Tokens&, OptionTable&, std::vector<ArgumentLeaf>&)) {
    occurrences_.clear();
    resolve(tokens_, usage_.options, occurrences_);
    for (ArgumentLeaf const& occurrence : occurrences_) {
      OptionEntry& entry = usage_.options[occurrence.option];
      if (entry.node == none) entry.node = usage_.add_leaf(Kind::Option, entry.name, occurrence.option, entry.value);
      stack_.push_back(entry.node);
    }
  }

  // The one leaf of each argument name and each command name. The values are those of
  // a new leaf: none for an argument, false for a command.
  void word_leaf(std::string_view word) {
    bool const argument = is_argument_name(word);
    std::uint32_t const name = usage_.names.intern(word);
    std::vector<std::uint32_t>& of_name = argument ? argument_of_name_ : command_of_name_;
    if (of_name.size() <= name) of_name.resize(std::max<std::size_t>(name + 1, 2 * of_name.size()), none);
    if (of_name[name] == none) {
      of_name[name] = argument ? usage_.add_leaf(Kind::Argument, name, none, value())
                               : usage_.add_leaf(Kind::Command, name, none, value(false));
    }
    stack_.push_back(of_name[name]);
  }

  Usage& usage_;
  Tokens tokens_;
  // Nodes read but not yet put into their group.
  std::vector<std::uint32_t> stack_;
  IdIndex branches_;
  std::vector<std::uint32_t> argument_of_name_;  // by name number: the leaf's node, or none
  std::vector<std::uint32_t> command_of_name_;
  std::vector<ArgumentLeaf> occurrences_;
};

}  // namespace

void parse_usage_pattern(Usage& usage, Tokens tokens) { Grammar(usage, std::move(tokens)).read(); }

void parse_usage_section(Usage& usage, std::string_view section) {
  parse_usage_pattern(usage, Tokens::from_usage_section(section, usage.formal));
}

void parse_usage_pattern(Usage& usage, std::string formal_usage) {
  usage.formal = std::move(formal_usage);
  parse_usage_pattern(usage, Tokens::from_usage(usage.formal));
}

}  // namespace docopt
