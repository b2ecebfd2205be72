// Making the nodes and leaves of the compiled usage.
#include "docopt/usage.h"

namespace docopt {

void Usage::set_children(std::uint32_t branch, std::uint32_t const* first, std::size_t count) {
  Node& node = nodes[branch];
  node.first = static_cast<std::uint32_t>(children.size());
  node.count = static_cast<std::uint32_t>(count);
  children.insert(children.end(), first, first + count);
  for (std::size_t i = 0; i < count; ++i) ++parents[first[i]];
}

}  // namespace docopt
