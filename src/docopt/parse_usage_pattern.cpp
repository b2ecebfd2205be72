// parse_usage_pattern: the usage grammar, read in one loop over the tokens without
// recursion. Atoms push their nodes onto one stack; an open bracket notes where its
// group begins, a "|" ends an alternative, and a closing bracket replaces the group's
// part of the stack by one node, as a "..." does the atom before it.
//
// Each token is looked at once, by its first characters, and most tokens repeat nodes
// met before: a word finds its leaf by its name number, a flag letter by the letter,
// and a group of one child (most groups: "[-q]", "<x>...") by its child.
#include "docopt/usage_grammar.h"

#include "docopt/option_resolution.h"
#include "docopt/tokens.h"

#include <docopt/docopt.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace docopt {

namespace {

// What a token is to the grammar.
enum class Role : unsigned char {
  word,  // an argument or command name, and "-", "--" or a "..." that repeats nothing
  open_optional,
  open_required,
  close_optional,
  close_required,
  bar,
  dots,
  shortcut,  // "options" (in "[options]")
  long_option,
  short_options,
};

// The role of each one-character token.
struct OneCharacterRoles {
  Role of[256] = {};
  constexpr OneCharacterRoles() noexcept {
    of[static_cast<unsigned char>('[')] = Role::open_optional;
    of[static_cast<unsigned char>('(')] = Role::open_required;
    of[static_cast<unsigned char>(']')] = Role::close_optional;
    of[static_cast<unsigned char>(')')] = Role::close_required;
    of[static_cast<unsigned char>('|')] = Role::bar;
  }
};

constexpr OneCharacterRoles one_character_roles;

Role role_of(std::string_view token) noexcept {
  if (token.size() == 1) return one_character_roles.of[static_cast<unsigned char>(token[0])];
  if (token.empty()) return Role::word;
  // "--" is a command; any other word that begins with a dash is an option.
  if (token[0] == '-') return token[1] != '-' ? Role::short_options : token.size() > 2 ? Role::long_option : Role::word;
  if (token.size() == 3 && token[0] == '.' && token[1] == '.' && token[2] == '.') return Role::dots;
  if (token.size() == 7 && token == "options") return Role::shortcut;
  return Role::word;
}

bool is_argument_name(std::string_view token) {
  if (token.size() >= 2 && token.front() == '<' && token.back() == '>') return true;
  return std::all_of(token.begin(), token.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// The branch kinds that may have a single child, with their column in the table of
// one-child branches; -1 for the others.
int one_child_column(Kind kind) noexcept {
  switch (kind) {
    case Kind::Required: return 0;
    case Kind::Optional: return 1;
    case Kind::OneOrMore: return 2;
    default: return -1;
  }
}
constexpr std::size_t one_child_columns = 3;

class Grammar {
 public:
  Grammar(Usage& usage, Tokens& tokens) : usage_(usage), tokens_(tokens) {}

  void read() {
    reserve();
    while (!tokens_.at_end()) step(tokens_.peek());
    if (depth_ != 0) throw DocoptLanguageError(open_[depth_].kind == Kind::Optional ? "Mismatched '['" : "Mismatched '('");
    if (open_[0].alternative != 0) end_alternatives(open_[0]);
    // The root is not one of the shared nodes: nothing else can hold it.
    usage_.root = usage_.add_branch(Kind::Required, stack_.data(), stack_.size());
  }

 private:
  // A group being read: its nodes are stack_[base, ...), those of its current
  // alternative stack_[alternative, ...). After a "|" the alternatives before it are
  // one node each, so alternative > base tells that the group has several.
  struct Frame {
    std::size_t base;
    std::size_t alternative;
    Kind kind;  // Optional or Required
  };

  // Each token makes at most one node, and most tokens repeat ones met before.
  void reserve() {
    std::size_t const room = tokens_.size_hint() / 2 + 8;
    usage_.nodes.reserve(room);
    usage_.parents.reserve(room);
    usage_.leaves.reserve(room / 2);
    usage_.children.reserve(room);
    usage_.names.reserve(usage_.names.size() + room / 2);
    leaf_of_name_.assign(usage_.names.size() + room / 2, none);
    one_child_.assign(one_child_columns * room, none);
    branches_.reserve(room / 8);
    stack_.reserve(64);
    open_[0] = Frame{0, 0, Kind::Required};
  }

  void step(std::string_view token) {
    Role const role = role_of(token);
    switch (role) {
      case Role::open_optional:
      case Role::open_required: return open(role == Role::open_optional ? Kind::Optional : Kind::Required);
      case Role::close_optional:
      case Role::close_required: return close(role == Role::close_optional ? Kind::Optional : Kind::Required);
      case Role::bar: return next_alternative();
      case Role::dots:
        if (repeatable_ != npos) return repeat();
        [[fallthrough]];  // a "..." that follows nothing to repeat is a command
      case Role::word: return word_leaf(token);
      case Role::shortcut:
        repeatable_ = stack_.size();
        tokens_.skip();
        return make_branch(Kind::OptionsShortcut, stack_.size());
      case Role::long_option:
        repeatable_ = stack_.size();
        return push_option_leaf(resolve_long_option(tokens_, usage_.options).option);
      case Role::short_options: return short_options();
    }
  }

  void open(Kind kind) {
    tokens_.skip();
    if (depth_ >= static_cast<std::size_t>(max_usage_nesting)) throw DocoptLanguageError("Usage pattern nested too deeply");
    open_[++depth_] = Frame{stack_.size(), stack_.size(), kind};
    repeatable_ = npos;
  }

  void close(Kind kind) {
    if (depth_ == 0) throw DocoptLanguageError("Unexpected ending: '" + tokens_.remainder() + "'");
    Frame const& frame = open_[depth_];
    if (frame.kind != kind) throw DocoptLanguageError(frame.kind == Kind::Optional ? "Mismatched '['" : "Mismatched '('");
    tokens_.skip();
    std::size_t const base = frame.base;
    if (frame.alternative != base) end_alternatives(frame);
    --depth_;
    repeatable_ = base;
    make_branch(kind, base);
  }

  void next_alternative() {
    tokens_.skip();
    Frame& frame = open_[depth_];
    make_alternative(frame.alternative);
    frame.alternative = stack_.size();
    repeatable_ = npos;
  }

  // An alternative of one node is that node; of several, their sequence.
  void make_alternative(std::size_t base) {
    if (stack_.size() - base != 1) make_branch(Kind::Required, base);
  }

  void end_alternatives(Frame const& frame) {
    make_alternative(frame.alternative);
    make_branch(Kind::Either, frame.base);
  }

  void repeat() {
    tokens_.skip();
    make_branch(Kind::OneOrMore, repeatable_);
    repeatable_ = npos;
  }

  // Replaces the nodes from base to the top of the stack by one branch of them: the
  // branch made before with the same kind and children, or a new one.
  void make_branch(Kind kind, std::size_t base) {
    std::size_t const count = stack_.size() - base;
    int const column = one_child_column(kind);
    if (count == 1 && column >= 0) {
      stack_[base] = one_child_branch(kind, column, stack_[base]);
      return;
    }
    std::uint32_t const id = shared_branch(kind, base, count);
    stack_.resize(base);
    stack_.push_back(id);
  }

  std::uint32_t one_child_branch(Kind kind, int column, std::uint32_t child) {
    std::size_t const slot = one_child_columns * child + static_cast<std::size_t>(column);
    if (slot >= one_child_.size()) one_child_.resize(std::max(slot + one_child_columns, 2 * one_child_.size()), none);
    std::uint32_t& id = one_child_[slot];
    if (id == none) id = usage_.add_branch(kind, &child, 1);
    return id;
  }

  // Groups of several children (a usage line, alternatives) are few.
  [[gnu::noinline]]   std::uint32_t shared_branch(Kind kind, std::size_t base, std::size_t count) {
    std::uint32_t const* const first = stack_.data() + base;
    // A polynomial in the children: the index mixes the bits when it places the hash.
    std::uint64_t h = static_cast<std::uint64_t>(kind) * 0x100000001b3ULL + count;
    for (std::size_t i = 0; i < count; ++i) h = (h + first[i]) * 0x9e3779b97f4a7c15ULL;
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
    return id;
  }

  // A flag letter met before is its entry at once: while the usage is read, an entry is
  // added only for a name that has none, so a name with one entry keeps just that one.
  void short_options() {
    repeatable_ = stack_.size();
    std::string_view const stack = tokens_.take();
    std::size_t position = 1;  // past the "-"
    while (position < stack.size()) {
      auto const letter = static_cast<unsigned char>(stack[position]);
      std::uint32_t entry = flag_of_letter_[letter];
      if (entry != none) {
        ++position;
      } else {
        entry = resolve_short_option(tokens_, usage_.options, stack, position).option;
        if (usage_.options[entry].argcount == 0) flag_of_letter_[letter] = entry;
      }
      push_option_leaf(entry);
    }
  }

  // The one leaf of each option entry, made at its first mention.
  void push_option_leaf(std::uint32_t entry) {
    OptionEntry& option = usage_.options[entry];
    if (option.node == none) option.node = usage_.add_leaf(Kind::Option, option.name, entry, option.value);
    stack_.push_back(option.node);
  }

  // The one leaf of each argument name and each command name (a name is one or the
  // other by its spelling). The values are those of a new leaf: none for an argument,
  // false for a command.
  void word_leaf(std::string_view word) {
    repeatable_ = stack_.size();
    tokens_.skip();
    std::uint32_t const name = usage_.names.intern(word);
    if (name >= leaf_of_name_.size()) leaf_of_name_.resize(std::max<std::size_t>(name + 1, 2 * leaf_of_name_.size()), none);
    std::uint32_t& leaf = leaf_of_name_[name];
    if (leaf == none) {
      leaf = is_argument_name(word) ? usage_.add_leaf(Kind::Argument, name, none, value())
                                    : usage_.add_leaf(Kind::Command, name, none, value(false));
    }
    stack_.push_back(leaf);
  }

  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

  Usage& usage_;
  Tokens& tokens_;
  // The groups being read, the whole usage first: depth_ of them are brackets.
  std::array<Frame, max_usage_nesting + 1> open_;
  std::size_t depth_ = 0;
  // Where the nodes of the atom just read begin, while a "..." may repeat it.
  std::size_t repeatable_ = npos;
  // The scratch tables live on the heap, not in the usage's arena, where they would stay
  // until the parse ends although only the grammar reads them.
  std::vector<std::uint32_t> leaf_of_name_;  // by name number: the word's leaf node, or none
  // By child node and column (one_child_column): the branch of that one child, or none.
  std::vector<std::uint32_t> one_child_;
  // Branches of any other number of children, by kind and children.
  IdIndex branches_;
  // Nodes read but not yet put into their group.
  std::vector<std::uint32_t> stack_;
  std::array<std::uint32_t, 256> flag_of_letter_ = filled_with_none();

  static std::array<std::uint32_t, 256> filled_with_none() noexcept {
    std::array<std::uint32_t, 256> letters{};
    letters.fill(none);
    return letters;
  }
};

}  // namespace

void parse_usage_pattern(Usage& usage, Tokens tokens) { Grammar(usage, tokens).read(); }

void parse_usage_section(Usage& usage, std::string_view section) {
  parse_usage_pattern(usage, Tokens::from_usage_section(section, usage.formal));
}

void parse_usage_pattern(Usage& usage, std::string formal_usage) {
  usage.formal = std::move(formal_usage);
  parse_usage_pattern(usage, Tokens::from_usage(usage.formal));
}

}  // namespace docopt
