// Making the nodes and leaves of the compiled usage.
#include "docopt/usage.h"

namespace docopt {

std::uint32_t Usage::add_leaf(Kind kind, std::uint32_t name, std::uint32_t option, docopt::value const& v) {
  auto const number = static_cast<std::uint32_t>(leaves.size());
  leaves.push_back(Leaf{kind, name, option, v});
  auto const id = static_cast<std::uint32_t>(nodes.size());
  nodes.push_back(Node{kind, number, 0});
  parents.push_back(0);
  return id;
}

std::uint32_t Usage::add_branch(Kind kind, std::uint32_t const* first, std::size_t count) {
  auto const begin = static_cast<std::uint32_t>(children.size());
  children.insert(children.end(), first, first + count);
  for (std::size_t i = 0; i < count; ++i) ++parents[first[i]];
  auto const id = static_cast<std::uint32_t>(nodes.size());
  nodes.push_back(Node{kind, begin, static_cast<std::uint32_t>(count)});
  parents.push_back(0);
  return id;
}

void Usage::set_children(std::uint32_t branch, std::vector<std::uint32_t> const& list) {
  Node& node = nodes[branch];
  node.first = static_cast<std::uint32_t>(children.size());
  node.count = static_cast<std::uint32_t>(list.size());
  children.insert(children.end(), list.begin(), list.end());
  for (std::uint32_t child : list) ++parents[child];
}

namespace {

template <class T>
void release(std::vector<T>& list) {
  std::vector<T>().swap(list);
}

}  // namespace

void Usage::release_pattern() {
  release(nodes);
  release(children);
  release(parents);
  options.release();
  names.release_index();
}

}  // namespace docopt
