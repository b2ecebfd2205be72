// Making the nodes and leaves of the compiled usage.
#include "docopt/usage.h"

namespace docopt {

namespace {

std::uint32_t add_node(Usage& usage, Node node) {
  auto const id = static_cast<std::uint32_t>(usage.nodes.size());
  usage.nodes.push_back(node);
  usage.parents.push_back(0);
  return id;
}

}  // namespace

std::uint32_t Usage::add_leaf(Kind kind, std::uint32_t name, std::uint32_t option, docopt::value const& v) {
  auto const number = static_cast<std::uint32_t>(leaves.size());
  leaves.push_back(Leaf{kind, name, option, v});
  return add_node(*this, Node{kind, number, 0});
}

std::uint32_t Usage::add_branch(Kind kind, std::uint32_t const* first, std::size_t count) {
  auto const begin = static_cast<std::uint32_t>(children.size());
  for (std::size_t i = 0; i < count; ++i) {
    children.push_back(first[i]);
    ++parents[first[i]];
  }
  return add_node(*this, Node{kind, begin, static_cast<std::uint32_t>(count)});
}

void Usage::set_children(std::uint32_t branch, std::uint32_t const* first, std::size_t count) {
  Node& node = nodes[branch];
  node.first = static_cast<std::uint32_t>(children.size());
  node.count = static_cast<std::uint32_t>(count);
  children.insert(children.end(), first, first + count);
  for (std::size_t i = 0; i < count; ++i) ++parents[first[i]];
}

}  // namespace docopt
