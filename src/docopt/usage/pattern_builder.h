// The nodes that the usage grammar makes, equal ones once: a name is one argument or
// command leaf, an option entry one option leaf, and a branch with the same kind and
// children is the branch already made. Nodes read but not yet put into their group wait
// on a stack; a group replaces its part of the stack by one branch.
//
// It also tells whether some usage line may name a leaf twice in one way through it
// (see note_mention), which lets repeat marking take its shortest way.
#ifndef CORVEL_SRC_DOCOPT_USAGE_PATTERN_BUILDER_H
#define CORVEL_SRC_DOCOPT_USAGE_PATTERN_BUILDER_H

#include "docopt/common/arena.h"
#include "docopt/usage/name_table.h"
#include "docopt/usage/usage.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace docopt {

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

// The serials of a group being read and of its current alternative. Every group and
// every alternative gets the next serial as it opens, so the serials of an alternative
// and of all that it holds follow its own, up to the next one's.
struct GroupSerials {
  std::uint32_t group;
  std::uint32_t alternative;
};

class PatternBuilder {
 public:
  // The builder's own tables live in scratch, which outlives it.
  PatternBuilder(Usage& usage, Arena& scratch)
      : usage_(usage),
        leaf_of_name_(&scratch),
        one_child_(ArenaAllocator<std::uint32_t>(&scratch)),
        branches_(&scratch),
        stack_(scratch) {}

  // Room for about tokens tokens: each makes at most one node, and most repeat ones
  // met before.
  void reserve(std::size_t tokens) {
    std::size_t const room = tokens / 2 + 8;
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
  }

  std::size_t size() const noexcept { return stack_.size(); }

  // The root, a Required of every node on the stack. It is not one of the shared
  // nodes: nothing else can hold it.
  void finish() {
    usage_.root = usage_.add_branch(Kind::Required, stack_.data(), stack_.size());
    usage_.leaves_once_per_line = !named_twice_ && usage_.shortcut == none;
  }

  // The one leaf of each option entry, made at its first mention. The leaf takes the
  // entry's default: from then on only the leaf's value is read.
  void push_option_leaf(std::uint32_t entry, GroupSerials const& group) {
    OptionEntry& option = usage_.options[entry];
    if (option.node == none) option.node = usage_.add_leaf(Kind::Option, option.name, entry, std::move(option.value));
    note_mention(option.usage_mention, group);
    stack_.push(option.node);
  }

  // The one leaf of each argument name and each command name (a name is one or the
  // other by its spelling). The values are those of a new leaf: none for an argument,
  // false for a command.
  void push_word_leaf(std::string_view word, GroupSerials const& group) {
    std::uint32_t const name = usage_.names.intern(word);
    if (name >= leaf_of_name_.size()) grow_leaf_of_name(name);
    WordLeaf& leaf = leaf_of_name_[name];
    if (leaf.node == 0) leaf.node = 1 + usage_.add_word_leaf(is_argument_name(word) ? Kind::Argument : Kind::Command, name);
    note_mention(leaf.usage_mention, group);
    stack_.push(leaf.node - 1);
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

  // The node at base, the only one from there, in a branch of kind: most groups hold
  // one atom ("[-q]", "<x>...").
  void wrap_one(Kind kind, std::size_t base) { stack_[base] = one_child_branch(kind, one_child_column(kind), stack_[base]); }

  std::uint32_t at(std::size_t i) noexcept { return stack_[i]; }

  // The serials (see GroupSerials): the next one, and the line that the last one
  // begins, since a program name begins the next line.
  std::uint32_t next_serial() noexcept { return ++serial_; }
  void begin_line() noexcept { line_serial_ = serial_; }

 private:
  static bool is_argument_name(std::string_view token) noexcept {
    if (token.size() >= 2 && token.front() == '<' && token.back() == '>') return true;
    for (char c : token)
      if (c < 'A' || c > 'Z') return false;
    return true;
  }

  // The branch kinds that may have a single child, with their column in the table of
  // one-child branches; -1 for the others.
  static int one_child_column(Kind kind) noexcept {
    switch (kind) {
      case Kind::Required: return 0;
      case Kind::Optional: return 1;
      case Kind::OneOrMore: return 2;
      default: return -1;
    }
  }
  static constexpr std::size_t one_child_columns = 3;

  std::uint32_t one_child_branch(Kind kind, int column, std::uint32_t child) {
    std::size_t const slot = one_child_columns * child + static_cast<std::size_t>(column);
    if (slot < one_child_.size() && one_child_[slot] != none) return one_child_[slot];
    return new_one_child_branch(kind, slot, child);
  }

  [[gnu::noinline]] std::uint32_t new_one_child_branch(Kind kind, std::size_t slot, std::uint32_t child) {
    if (slot >= one_child_.size()) one_child_.resize(std::max(slot + one_child_columns, 2 * one_child_.size()), none);
    return one_child_[slot] = usage_.add_branch(kind, child);
  }

  [[gnu::noinline]] void grow_leaf_of_name(std::uint32_t name) {
    leaf_of_name_.grow(std::max<std::size_t>(name + 1, 2 * leaf_of_name_.size()));
  }

  // Groups of several children (a usage line, alternatives) are few: out of line.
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

  // A leaf's mentions in one usage line lie on one way through it unless an alternative
  // separates them; only the innermost group's alternatives are told apart, the others
  // count as one way. last holds the serial current at the leaf's last mention (0: none).
  void note_mention(std::uint32_t& last, GroupSerials const& group) noexcept {
    if (last >= line_serial_) named_twice_ |= last - group.group >= group.alternative - group.group;
    last = serial_;
  }

  Usage& usage_;
  std::uint32_t serial_ = 1;
  // The serial of the usage line being read.
  std::uint32_t line_serial_ = 1;
  // Whether some usage line may name a leaf twice in one way through it.
  bool named_twice_ = false;
  // By name number: the word's leaf node plus one (zero: none, so that the table is
  // cleared like plain memory), and the serial of its last mention.
  struct WordLeaf {
    std::uint32_t node;
    std::uint32_t usage_mention;
  };
  ZeroedTable<WordLeaf> leaf_of_name_;
  // By child node and column (one_child_column): the branch of that one child, or none.
  ArenaVector<std::uint32_t> one_child_;
  // Branches of any other number of children, by kind and children.
  IdIndex branches_;
  NodeStack stack_;
};

}  // namespace docopt

#endif  // CORVEL_SRC_DOCOPT_USAGE_PATTERN_BUILDER_H
