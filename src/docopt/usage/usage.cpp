// Making the nodes and leaves of the compiled usage.
#include "docopt/usage/usage.h"

namespace docopt {

std::uint32_t Usage::add_leaf(Kind kind, std::uint32_t name, std::uint32_t option, docopt::value&& v) {
  auto const number = static_cast<std::uint32_t>(leaves.size());
  leaves.emplace_back(kind, name, option, std::move(v));
  return add_node(Node{kind, number, 0});
}

// A fast path: the value of a word leaf is made in place, not copied, and the tables'
// growth is left to a call out of line; together they save 1.2 % of a git-like call
// against add_leaf (see docs/performance.md).
std::uint32_t Usage::add_word_leaf(Kind kind, std::uint32_t name) {
  if (full(leaves) || full(nodes) || full(parents)) {
    if (kind == Kind::Command) return add_leaf_slowly(kind, name, none, docopt::value(false));
    return add_leaf_slowly(kind, name, none, docopt::value());
  }
  auto const number = static_cast<std::uint32_t>(leaves.size());
  if (kind == Kind::Command) {
    leaves.emplace_back(kind, name, none, false);
  } else {
    leaves.emplace_back(kind, name, none);
  }
  return add_node(Node{kind, number, 0});
}

std::uint32_t Usage::add_leaf_slowly(Kind kind, std::uint32_t name, std::uint32_t option, docopt::value const& v) {
  auto const number = static_cast<std::uint32_t>(leaves.size());
  leaves.emplace_back(kind, name, option, v);
  return add_node(Node{kind, number, 0});
}

void Usage::set_children(std::uint32_t branch, std::uint32_t const* first, std::size_t count) {
  Node& node = nodes[branch];
  node.first = static_cast<std::uint32_t>(children.size());
  node.count = static_cast<std::uint32_t>(count);
  children.insert(children.end(), first, first + count);
  for (std::size_t i = 0; i < count; ++i) ++parents[first[i]];
}

}  // namespace docopt
