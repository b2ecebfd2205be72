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
  std::vector<std::uint32_t> of(std::uint32_t root) && {
    visit(root);
    return std::move(last_of_name_);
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

struct Key {
  std::uint64_t prefix;
  std::uint32_t name;
};

// The first eight bytes of text, big-endian, zero-padded: ordered as the texts are,
// except that texts equal in those bytes need comparing in full.
std::uint64_t prefix_of(std::string_view text) noexcept {
  std::uint64_t prefix = 0;
  for (std::size_t i = 0; i < 8; ++i)
    prefix = (prefix << 8) | (i < text.size() ? static_cast<unsigned char>(text[i]) : 0u);
  return prefix;
}

}  // namespace

std::map<std::string, value> assemble_result(Usage& usage, MatchOutcome const& outcome,
                                             std::vector<ArgumentLeaf> const& argument_leaves) {
  std::vector<std::uint32_t> const last_leaf = LastLeaves(usage).of(usage.root);
  std::vector<std::uint32_t> last_entry(usage.names.size(), none);
  for (std::size_t i = 0; i < outcome.collected.size(); ++i)
    last_entry[outcome.collected[i].name] = static_cast<std::uint32_t>(i);

  // Sorted by their first eight bytes as one number, and by the whole name only where
  // those are equal: most names differ early.
  std::vector<Key> keys;
  keys.reserve(usage.leaves.size());
  for (std::uint32_t name = 0; name < last_leaf.size(); ++name)
    if (last_leaf[name] != none) keys.push_back(Key{prefix_of(usage.name(name)), name});
  std::sort(keys.begin(), keys.end(), [&usage](Key const& a, Key const& b) {
    if (a.prefix != b.prefix) return a.prefix < b.prefix;
    return usage.name(a.name) < usage.name(b.name);
  });

  // What only the walks needed goes before the map is made, so that the two are not
  // held at once.
  usage.release_pattern();
  std::map<std::string, value> result;
  for (Key const& key : keys) {
    std::uint32_t const name = key.name;
    std::uint32_t const entry = last_entry[name];
    result.emplace_hint(result.end(), std::string(usage.name(name)),
                        entry != none ? outcome.value_of(outcome.collected[entry], argument_leaves)
                                      : std::move(usage.leaves[last_leaf[name]].value));
  }
  return result;
}

}  // namespace docopt
