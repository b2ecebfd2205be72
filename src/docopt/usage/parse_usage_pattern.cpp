// parse_usage_pattern: the usage grammar, read in one loop over the tokens without
// recursion. Atoms push their nodes onto one stack; an open bracket notes where its
// group begins, a "|" ends an alternative, and a closing bracket replaces the group's
// part of the stack by one node, as a "..." does the atom before it.
//
// The tokens of a usage section come straight from its characters (UsageLexer), each
// with its kind, so a token is looked at once. Most tokens repeat nodes met before: a
// word finds its leaf by its name number, a flag letter by the letter, and a group of
// one child (most groups: "[-q]", "<x>...") by its child.
#include "docopt/usage/usage_grammar.h"

#include "docopt/usage/formal_usage.h"
#include "docopt/usage/option_resolution.h"
#include "docopt/common/parse_error.h"
#include "docopt/usage/tokens.h"

#include <docopt/docopt.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace docopt {

namespace {

bool is_argument_name(std::string_view token) noexcept {
  if (token.size() >= 2 && token.front() == '<' && token.back() == '>') return true;
  for (char c : token)
    if (c < 'A' || c > 'Z') return false;
  return true;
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

// The tokens of a formal usage given as text, with their kinds.
class TokenList {
 public:
  explicit TokenList(Tokens& tokens) noexcept : tokens_(tokens) {}

  UsageToken next() {
    if (tokens_.at_end()) return UsageToken(UsageTokenKind::end, std::string_view());
    std::string_view const token = tokens_.take();
    return UsageToken(kind_of(token), token);
  }
  std::size_t size_hint() const noexcept { return tokens_.size_hint(); }

 private:
  static UsageTokenKind kind_of(std::string_view token) noexcept {
    if (token.size() == 1 && lexing::class_of(token[0]) == lexing::bracket)
      return lexing::table.bracket_kind[static_cast<unsigned char>(token[0])];
    return token == "..." ? UsageTokenKind::dots : UsageTokenKind::word;
  }

  Tokens& tokens_;
};

// Nodes read but not yet put into their group: an array on the arena, with its size
// kept apart, since the grammar reads the size at every atom.
class NodeStack {
 public:
  explicit NodeStack(Arena& arena) noexcept : arena_(arena) {}
  NodeStack(NodeStack const&) = delete;
  NodeStack& operator=(NodeStack const&) = delete;

  std::size_t size() const noexcept { return size_; }
  std::uint32_t const* data() const noexcept { return data_; }
  std::uint32_t& operator[](std::size_t i) noexcept { return data_[i]; }
  void push(std::uint32_t id) {
    if (size_ == capacity_) grow();
    data_[size_++] = id;
  }
  void shrink_to(std::size_t size) noexcept { size_ = size; }

  [[gnu::noinline]] void grow() {
    std::size_t const capacity = capacity_ == 0 ? 64 : 2 * capacity_;
    auto* const data = static_cast<std::uint32_t*>(arena_.allocate(capacity * sizeof *data_, alignof(std::uint32_t)));
    if (size_ != 0) std::memcpy(data, data_, size_ * sizeof *data_);
    data_ = data;
    capacity_ = capacity;
  }

 private:
  Arena& arena_;
  std::uint32_t* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

template <class Source>
class Grammar {
 public:
  // The grammar's own tables live in scratch, which outlives the grammar.
  Grammar(Usage& usage, Source& source, Arena& scratch)
      : usage_(usage),
        source_(source),
        leaf_of_name_(&scratch),
        one_child_(ArenaAllocator<std::uint32_t>(&scratch)),
        branches_(&scratch),
        stack_(scratch) {
  }

  void read() {
    reserve();
    for (UsageToken token = source_.next(); token.kind != UsageTokenKind::end;) token = step(token);
    if (depth_ != 0) throw_mismatched(open_[depth_].kind);
    if (open_[0].alternative != 0) end_alternatives(open_[0]);
    // The root is not one of the shared nodes: nothing else can hold it.
    usage_.root = usage_.add_branch(Kind::Required, stack_.data(), stack_.size());
    usage_.leaves_once_per_line = !named_twice_ && usage_.shortcut == none;
  }

 private:
  // A group being read: its nodes are stack_[base, ...), those of its current
  // alternative stack_[alternative, ...). After a "|" the alternatives before it are
  // one node each, so alternative > base tells that the group has several.
  struct Frame {
    std::uint32_t base;
    std::uint32_t alternative;
    // The serials of the group and of its current alternative (see note_mention).
    std::uint32_t serial;
    std::uint32_t alternative_serial;
    Kind kind;  // Optional or Required
  };

  // Each token makes at most one node, and most tokens repeat ones met before.
  void reserve() {
    std::size_t const room = source_.size_hint() / 2 + 8;
    usage_.nodes.reserve(room);
    usage_.parents.reserve(room);
    usage_.leaves.reserve(room / 2);
    // A line holds its atoms, and the alternatives hold the lines.
    usage_.children.reserve(2 * room);
    usage_.repetitions.reserve(room / 8);
    leaf_of_name_.grow(usage_.names.size() + room / 2, false);
    one_child_.assign(one_child_columns * room, none);
    branches_.reserve(room / 4);
    stack_.grow();
    open_[0] = Frame{0, 0, serial_, serial_, Kind::Required};
  }

  // Reads one token and gives the next one.
  UsageToken step(UsageToken token) {
    switch (token.kind) {
      case UsageTokenKind::open_optional: open(Kind::Optional); break;
      case UsageTokenKind::open_required: open(Kind::Required); break;
      case UsageTokenKind::close_optional: close(Kind::Optional, token); break;
      case UsageTokenKind::close_required: close(Kind::Required, token); break;
      case UsageTokenKind::bar: next_alternative(); break;
      case UsageTokenKind::program_break:
        close(Kind::Required, token);
        next_alternatives_line();
        break;
      case UsageTokenKind::dots:
        if (repeatable_ != npos) {
          repeat();
          break;
        }
        // A "..." that follows nothing to repeat is a command.
        [[fallthrough]];
      case UsageTokenKind::word: return word(token.text());
      case UsageTokenKind::end: break;
    }
    return source_.next();
  }

  // "-" and "--" are commands; any other word that begins with a dash is an option.
  UsageToken word(std::string_view text) {
    if (text[0] == '-' && text.size() > 1) {
      if (text[1] != '-') return short_options(text);
      if (text.size() > 2) return long_option(text);
    }
    repeatable_ = stack_.size();
    if (text.size() == 7 && text == "options") {
      make_branch(Kind::OptionsShortcut, stack_.size());
    } else {
      word_leaf(text);
    }
    return source_.next();
  }

  void open(Kind kind) {
    if (depth_ >= static_cast<std::size_t>(max_usage_nesting)) throw_nested_too_deeply();
    ++serial_;
    auto const top = static_cast<std::uint32_t>(stack_.size());
    open_[++depth_] = Frame{top, top, serial_, serial_, kind};
    repeatable_ = npos;
  }

  void close(Kind kind, UsageToken token) {
    if (depth_ == 0) throw_unexpected_ending(token);
    Frame const& frame = open_[depth_];
    if (frame.kind != kind) throw_mismatched(frame.kind);
    std::size_t const base = frame.base;
    --depth_;
    repeatable_ = base;
    // Most groups hold one atom: "[-q]", "[<x>...]".
    if (frame.alternative == base && stack_.size() == base + 1) {
      stack_[base] = one_child_branch(kind, one_child_column(kind), stack_[base]);
      return;
    }
    if (frame.alternative != base) end_alternatives(frame);
    make_branch(kind, base);
  }

  void next_alternative() {
    Frame& frame = open_[depth_];
    make_alternative(frame.alternative);
    frame.alternative = static_cast<std::uint32_t>(stack_.size());
    frame.alternative_serial = ++serial_;
    repeatable_ = npos;
  }

  // The "| (" of a program name, after its ")". Only a program name outside brackets
  // begins a usage line; inside a group it begins an alternative of that group, and
  // what follows the group's end belongs to the line before it too.
  void next_alternatives_line() {
    bool const new_line = depth_ == 0;
    next_alternative();
    open(Kind::Required);
    if (new_line) line_serial_ = serial_;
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
    // Most repeat one node: "<x>...", "[-v...]".
    if (stack_.size() == repeatable_ + 1) {
      stack_[repeatable_] = one_child_branch(Kind::OneOrMore, one_child_column(Kind::OneOrMore), stack_[repeatable_]);
    } else {
      make_branch(Kind::OneOrMore, repeatable_);
    }
    usage_.repetitions.push_back(stack_[repeatable_]);
    repeatable_ = npos;
  }

  // Out of line and cold, so that the hot functions that check for these errors need
  // not make room for building a message.
  [[noreturn, gnu::cold, gnu::noinline]] static void throw_mismatched(Kind open_kind) {
    throw ParseError(ParseError::Kind::mismatched_bracket, open_kind == Kind::Optional ? "[" : "(");
  }
  [[noreturn, gnu::cold, gnu::noinline]] static void throw_nested_too_deeply() {
    throw ParseError(ParseError::Kind::nested_too_deeply);
  }
  [[noreturn, gnu::cold, gnu::noinline]] void throw_unexpected_ending(UsageToken token) {
    throw ParseError(ParseError::Kind::unexpected_ending, remainder(token));
  }

  // The token (not taken yet) and every token after it, joined by single spaces.
  std::string remainder(UsageToken token) {
    std::string rest(token.text());
    if (token.kind == UsageTokenKind::program_break) rest += " | (";
    for (UsageToken t = source_.next(); t.kind != UsageTokenKind::end; t = source_.next()) {
      rest += ' ';
      rest += t.text();
      if (t.kind == UsageTokenKind::program_break) rest += " | (";
    }
    return rest;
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
    stack_.shrink_to(base);
    stack_.push(id);
  }

  std::uint32_t one_child_branch(Kind kind, int column, std::uint32_t child) {
    std::size_t const slot = one_child_columns * child + static_cast<std::size_t>(column);
    if (slot < one_child_.size() && one_child_[slot] != none) return one_child_[slot];
    return new_one_child_branch(kind, slot, child);
  }

  [[gnu::noinline]] std::uint32_t new_one_child_branch(Kind kind, std::size_t slot, std::uint32_t child) {
    if (slot >= one_child_.size()) grow_one_child(slot);
    return one_child_[slot] = usage_.add_branch(kind, child);
  }

  [[gnu::noinline]] void grow_leaf_of_name(std::uint32_t name) {
    leaf_of_name_.grow(std::max<std::size_t>(name + 1, 2 * leaf_of_name_.size()));
  }

  [[gnu::noinline]] void grow_one_child(std::size_t slot) {
    one_child_.resize(std::max(slot + one_child_columns, 2 * one_child_.size()), none);
  }

  // Groups of several children (a usage line, alternatives) are few: out of line, so
  // that the token loop does not keep the registers of their hashing and look-up.
  [[gnu::noinline]] std::uint32_t shared_branch(Kind kind, std::size_t base, std::size_t count) {
    std::uint32_t const* const first = stack_.data() + base;
    // A polynomial in the children: the index mixes the bits when it places the hash.
    std::uint64_t h = static_cast<std::uint64_t>(kind) * 0x100000001b3ULL + count;
    for (std::size_t i = 0; i < count; ++i) h = (h + first[i]) * 0x9e3779b97f4a7c15ULL;
    auto const same = [&](std::uint32_t id) {
      Node const& node = usage_.nodes[id];
      return node.kind == kind && node.count == count &&
             std::equal(first, first + count, usage_.children.begin() + node.first);
    };
    // One probe finds the branch or places the one made next.
    auto const fresh = static_cast<std::uint32_t>(usage_.nodes.size());
    std::uint32_t const id = branches_.find_or_insert(h, fresh, same);
    if (id == fresh) {
      usage_.add_branch(kind, first, count);
      if (kind == Kind::OptionsShortcut) usage_.shortcut = id;
    }
    return id;
  }

  // Option resolution reads the stream after the option token when the option takes
  // an argument: it gets the option token and the next token, and what it leaves of
  // them is read on. A program name taken as an argument leaves its "| (".
  UsageToken after_resolution(Tokens const& tokens, UsageToken next) {
    if (!tokens.at_end()) return next;
    if (next.kind == UsageTokenKind::program_break) next_alternatives_line();
    return source_.next();
  }

  // An option whose one entry takes an argument exactly when the token gives it one
  // after a "=" is that entry at once; resolution would find the same and leave the
  // next token alone.
  UsageToken long_option(std::string_view text) {
    repeatable_ = stack_.size();
    std::size_t const typed_size = std::min(text.find('=', 2), text.size());
    std::string_view const typed = text.substr(0, typed_size);
    OptionTable::Found const found = usage_.options.find_long(typed, text_hash(typed));
    if (found.count == 1 && (usage_.options[found.first].argcount != 0) == (typed_size != text.size())) {
      push_option_leaf(found.first);
      return source_.next();
    }
    return resolved_long_option(text);
  }

  // Out of line, as the one below: few options need resolution, and the token loop,
  // into which the word cases are inlined, then keeps its state in fewer registers.
  [[gnu::noinline]] UsageToken resolved_long_option(std::string_view text) {
    UsageToken const next = source_.next();
    std::string_view const pair[] = {text, next.text(), std::string_view()};
    Tokens tokens(pair, 2, false);
    push_option_leaf(resolve_long_option(tokens, usage_.options).option);
    return after_resolution(tokens, next);
  }

  // The entry of a flag letter that has just one, or none: such a letter is its entry
  // at once, which resolution would find too. While the usage is read, an entry is added
  // only for a name that has none, so a name with one entry keeps just that one.
  std::uint32_t sole_flag(char letter) const {
    OptionTable::Found const found = usage_.options.find_letter(letter);
    return found.count == 1 && usage_.options[found.first].argcount == 0 ? found.first : none;
  }

  UsageToken short_options(std::string_view stack) {
    repeatable_ = stack_.size();
    std::size_t position = 1;  // past the "-"
    for (; position < stack.size(); ++position) {
      std::uint32_t const entry = sole_flag(stack[position]);
      if (entry == none) break;
      push_option_leaf(entry);
    }
    if (position == stack.size()) return source_.next();
    return resolved_short_options(stack, position);
  }

  // The letters of a stack from the first that is not a flag with one entry on. Apart,
  // so that the position that resolution moves through a reference is a variable of
  // its own, and the flags' loop keeps its position in a register; out of line (see
  // resolved_long_option).
  [[gnu::noinline]] UsageToken resolved_short_options(std::string_view stack, std::size_t position) {
    UsageToken const next = source_.next();
    std::string_view const pair[] = {stack, next.text(), std::string_view()};
    Tokens tokens(pair, 2, false);
    tokens.skip();
    while (position < stack.size()) {
      std::uint32_t entry = sole_flag(stack[position]);
      if (entry != none)
        ++position;
      else
        entry = resolve_short_option(tokens, usage_.options, stack, position).option;
      push_option_leaf(entry);
    }
    return after_resolution(tokens, next);
  }

  // A leaf's mentions in one usage line lie on one way through it unless an alternative
  // separates them; only the innermost group's alternatives are told apart, the others
  // count as one way. last holds the serial current at the leaf's last mention (0: none).
  void note_mention(std::uint32_t& last) noexcept {
    if (last >= line_serial_) note_mention_again(last);
    last = serial_;
  }

  [[gnu::noinline]] void note_mention_again(std::uint32_t last) noexcept {
    Frame const& group = open_[depth_];
    named_twice_ |= last - group.serial >= group.alternative_serial - group.serial;
  }

  // The one leaf of each option entry, made at its first mention. Always inline: the
  // flags of a stack and the long options call it once per token, and a call would
  // cost them more than the few instructions it holds.
  [[gnu::always_inline]] void push_option_leaf(std::uint32_t entry) {
    OptionEntry& option = usage_.options[entry];
    if (option.node == none) option.node = usage_.add_leaf(Kind::Option, option.name, entry, option.value);
    note_mention(option.usage_mention);
    stack_.push(option.node);
  }

  // The one leaf of each argument name and each command name (a name is one or the
  // other by its spelling). The values are those of a new leaf: none for an argument,
  // false for a command.
  void word_leaf(std::string_view word) {
    std::uint32_t const name = usage_.names.intern(word);
    if (name >= leaf_of_name_.size()) grow_leaf_of_name(name);
    WordLeaf& leaf = leaf_of_name_[name];
    if (leaf.node_plus_one == 0) {
      leaf.node_plus_one = 1 + usage_.add_word_leaf(is_argument_name(word) ? Kind::Argument : Kind::Command, name);
    }
    note_mention(leaf.usage_mention);
    stack_.push(leaf.node_plus_one - 1);
  }

  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

  Usage& usage_;
  Source& source_;
  // The groups being read, the whole usage first: depth_ of them are brackets.
  std::array<Frame, max_usage_nesting + 1> open_;
  std::size_t depth_ = 0;
  // Where the nodes of the atom just read begin, while a "..." may repeat it.
  std::size_t repeatable_ = npos;
  // Every group and every alternative gets the next serial as it opens, so the serials
  // of an alternative and of all that it holds follow its own, up to the next one's.
  std::uint32_t serial_ = 1;
  // The serial of the usage line being read: a program name begins the next line.
  std::uint32_t line_serial_ = 1;
  // Whether some usage line may name a leaf twice in one way through it.
  bool named_twice_ = false;
  // By name number: the word's leaf node plus one, so that zero bytes are "none" and the
  // table is cleared like plain memory, and the serial of its last mention.
  struct WordLeaf {
    std::uint32_t node_plus_one;
    std::uint32_t usage_mention;
  };
  ZeroedTable<WordLeaf> leaf_of_name_;
  // By child node and column (one_child_column): the branch of that one child, or none.
  ArenaVector<std::uint32_t> one_child_;
  // Branches of any other number of children, by kind and children.
  IdIndex branches_;
  // Nodes read but not yet put into their group.
  NodeStack stack_;
};

}  // namespace

// The grammar's tables are scratch, but they live in the usage's arena with the rest:
// its first block holds them and the later stages' tables for a help text of about a
// hundred lines, and a second arena on the stack would double the stack a parse takes.
void parse_usage_pattern(Usage& usage, Tokens tokens) {
  TokenList list(tokens);
  Grammar<TokenList>(usage, list, usage.arena).read();
}

void parse_usage_section(Usage& usage, std::string_view section) {
  UsageLexer lexer(section, usage.formal, &usage.arena);
  Grammar<UsageLexer>(usage, lexer, usage.arena).read();
}

void parse_usage_pattern(Usage& usage, std::string formal_usage) {
  usage.formal = std::move(formal_usage);
  parse_usage_pattern(usage, Tokens::from_usage(usage.formal));
}

}  // namespace docopt
