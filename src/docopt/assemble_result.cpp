// assemble_result. The leaf met last in the walk is the one met first in the walk with
// the children in reverse order, and that walk needs to enter a shared node only once:
// every leaf below it was met already, later in the forward order.
#include "docopt/result.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace docopt {

namespace {

class LastLeaves {
 public:
  explicit LastLeaves(Usage const& usage)
      : usage_(usage), last_of_name_(usage.names.size(), none), entered_(usage.nodes.size(), 0) {}

  // By name number: the leaf of that name met last, or none.
  std::vector<std::uint32_t> const& of(std::uint32_t root) {
    visit(root);
    return last_of_name_;
  }

 private:
  void visit(std::uint32_t id) {
    if (entered_[id]) return;
    entered_[id] = 1;
    Node const& node = usage_.nodes[id];
    if (!is_branch(node.kind)) {
      std::uint32_t& last = last_of_name_[usage_.leaves[node.first].name];
      if (last == none) last = node.first;
      return;
    }
    for (std::uint32_t i = node.count; i > 0; --i) visit(usage_.children[node.first + i - 1]);
  }

  Usage const& usage_;
  std::vector<std::uint32_t> last_of_name_;
  std::vector<std::uint8_t> entered_;
};

}  // namespace

std::map<std::string, value> assemble_result(Usage& usage, MatchOutcome const& outcome,
                                             std::vector<ArgumentLeaf> const& argument_leaves) {
  LastLeaves walk(usage);
  std::vector<std::uint32_t> const& last_leaf = walk.of(usage.root);
  std::vector<std::uint32_t> last_entry(usage.names.size(), none);
  for (std::size_t i = 0; i < outcome.collected.size(); ++i)
    last_entry[outcome.collected[i].name] = static_cast<std::uint32_t>(i);

  std::vector<std::uint32_t> keys;
  keys.reserve(usage.leaves.size());
  for (std::uint32_t name = 0; name < last_leaf.size(); ++name)
    if (last_leaf[name] != none) keys.push_back(name);
  std::sort(keys.begin(), keys.end(), [&usage](std::uint32_t a, std::uint32_t b) { return usage.name(a) < usage.name(b); });

  std::map<std::string, value> result;
  for (std::uint32_t name : keys) {
    std::uint32_t const entry = last_entry[name];
    result.emplace_hint(result.end(), std::string(usage.name(name)),
                        entry != none ? outcome.value_of(outcome.collected[entry], argument_leaves)
                                      : std::move(usage.leaves[last_leaf[name]].value));
  }
  return result;
}

}  // namespace docopt
