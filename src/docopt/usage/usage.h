// The compiled usage of one parse: every name, option, leaf and node of the usage in
// flat tables indexed by small numbers, built once per call and read by the later
// stages (option resolution of the arguments, repeat marking, matching, the result).
//
//   names     every distinct name (option names, argument and command names), interned:
//             a name is its number, and equal names have equal numbers
//   options   the option table: described and added options with their name index
//   leaves    the leaf table: one entry per distinct leaf, numbered as it is made
//   nodes     the pattern as a flat array; a branch's children are a range of `children`
//
// Texts are std::string_views into the caller's help text, the argument vector or
// `formal`, the parts of the usage section that the usage lexer had to rewrite, which
// all outlive the usage; nothing else is copied.
#ifndef CORVEL_SRC_DOCOPT_USAGE_USAGE_H
#define CORVEL_SRC_DOCOPT_USAGE_USAGE_H

#include "docopt/common/arena.h"
#include "docopt/usage/option_table.h"

#include <docopt/docopt_value.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace docopt {

// The kinds of pattern node. A class test for Argument also accepts a Command.
enum class Kind : std::uint8_t { Argument, Command, Option, Required, Optional, OptionsShortcut, OneOrMore, Either };

inline bool is_branch(Kind kind) noexcept { return kind >= Kind::Required; }

// A node of the pattern. Equal nodes are one node, so a node may be the child of several
// branches: the pattern is an acyclic graph.
struct Node {
  Kind kind;
  // A branch: its children are children[first, first + count). A leaf: first is its
  // leaf number and count is 0.
  std::uint32_t first;
  std::uint32_t count;
};

// An option, argument or command of the usage, with its value: the default, then the
// counter or list that repeat marking makes of it.
struct Leaf {
  // Made in place in the leaf table, the value copied once (a word leaf whose table grows).
  Leaf(Kind k, std::uint32_t n, std::uint32_t o, docopt::value const& v) : kind(k), name(n), option(o), value(v) {}
  Leaf(Kind k, std::uint32_t n, std::uint32_t o, docopt::value&& v) noexcept
      : kind(k), name(n), option(o), value(std::move(v)) {}
  // The value made in place: empty, or a flag.
  Leaf(Kind k, std::uint32_t n, std::uint32_t o) noexcept : kind(k), name(n), option(o) {}
  Leaf(Kind k, std::uint32_t n, std::uint32_t o, bool flag) noexcept : kind(k), name(n), option(o), value(flag) {}

  Kind kind;
  std::uint32_t name;    // in the name table
  std::uint32_t option;  // an Option's entry in the option table, otherwise none
  docopt::value value;
};

struct Usage {
  Usage()
      : names(&arena),
        options(names, &arena),
        leaves(ArenaAllocator<Leaf>(&arena)),
        nodes(ArenaAllocator<Node>(&arena)),
        children(ArenaAllocator<std::uint32_t>(&arena)),
        parents(ArenaAllocator<std::uint32_t>(&arena)),
        repetitions(ArenaAllocator<std::uint32_t>(&arena)) {}
  Usage(Usage const&) = delete;
  Usage& operator=(Usage const&) = delete;

  // The memory of every table below, and of the stages' scratch tables; it goes last.
  Arena arena;
  // What the usage lexer spilled (UsageLexer): each part that the word expression reads
  // and whose white space is not all single spaces, with every run of it made one
  // space; the words cut from such a part, and the names made of them, view into it.
  std::string formal;
  NameTable names;
  OptionTable options;
  ArenaVector<Leaf> leaves;
  ArenaVector<Node> nodes;
  ArenaVector<std::uint32_t> children;
  // For each node, the number of children slots that hold it: a node held once is met
  // along one path only, and walks need not remember it.
  ArenaVector<std::uint32_t> parents;
  // The OneOrMore nodes, as the grammar made them (one may be listed more than once).
  ArenaVector<std::uint32_t> repetitions;
  std::uint32_t root = none;
  // The one "[options]" node (equal nodes are one), or none.
  std::uint32_t shortcut = none;
  // Set by the grammar when no way through a usage line names a leaf twice and no line
  // holds "[options]": then a way meets a leaf twice only inside a repetition.
  bool leaves_once_per_line = false;

  Node const& node(std::uint32_t id) const { return nodes[id]; }
  Leaf const& leaf_of(Node const& n) const { return leaves[n.first]; }
  std::string_view name(std::uint32_t id) const { return names[id]; }

  // A new leaf and the node that holds it; the leaf's number is the next one.
  std::uint32_t add_leaf(Kind kind, std::uint32_t name, std::uint32_t option, docopt::value&& v);
  std::uint32_t add_leaf(Kind kind, std::uint32_t name, std::uint32_t option, docopt::value const& v) {
    return add_leaf(kind, name, option, docopt::value(v));
  }
  // The same for an argument (empty) or a command (false), whose values need no look.
  std::uint32_t add_word_leaf(Kind kind, std::uint32_t name);
  // A new branch with the given children (nodes already made).
  std::uint32_t add_branch(Kind kind, std::uint32_t const* first, std::size_t count) {
    auto const begin = static_cast<std::uint32_t>(children.size());
    for (std::size_t i = 0; i < count; ++i) {
      children.push_back(first[i]);
      ++parents[first[i]];
    }
    return add_node(Node{kind, begin, static_cast<std::uint32_t>(count)});
  }
  std::uint32_t add_branch(Kind kind, std::uint32_t child) { return add_branch(kind, &child, 1); }
  // Gives a branch without children its children (the "[options]" node).
  template <class List>
  void set_children(std::uint32_t branch, List const& list) {
    set_children(branch, list.data(), list.size());
  }
  void set_children(std::uint32_t branch, std::initializer_list<std::uint32_t> list) {
    set_children(branch, list.begin(), list.size());
  }
  void set_children(std::uint32_t branch, std::uint32_t const* first, std::size_t count);
 private:
  template <class T>
  static bool full(ArenaVector<T> const& table) noexcept {
    return table.size() == table.capacity();
  }
  [[gnu::noinline]] std::uint32_t add_leaf_slowly(Kind kind, std::uint32_t name, std::uint32_t option,
                                                 docopt::value const& v);
  std::uint32_t add_node(Node node) {
    auto const id = static_cast<std::uint32_t>(nodes.size());
    nodes.push_back(node);
    parents.push_back(0);
    return id;
  }
};

}  // namespace docopt

#endif  // CORVEL_SRC_DOCOPT_USAGE_USAGE_H
