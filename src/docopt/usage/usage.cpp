// Making the nodes and leaves of the compiled usage.
#include "docopt/usage/usage.h"

namespace docopt {

std::uint32_t Usage::add_leaf(Kind kind, std::uint32_t name, std::uint32_t option, docopt::value&& v) {
  auto const number = static_cast<std::uint32_t>(leaves.size());
  leaves.emplace_back(kind, name, option, std::move(v));
  return add_node(Node{kind, number, 0});
}

// A fast path: the value of a word leaf is made in place, not moved in from one made
// for it, which saves 1.5k instructions of a git-like call against add_leaf
// (see docs/performance.md).
std::uint32_t Usage::add_word_leaf(Kind kind, std::uint32_t name) {
  auto const number = static_cast<std::uint32_t>(leaves.size());
  if (kind == Kind::Command) {
    leaves.emplace_back(kind, name, none, false);
  } else {
    leaves.emplace_back(kind, name, none);
  }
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
