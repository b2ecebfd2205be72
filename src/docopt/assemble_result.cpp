// assemble_result. The leaf met last in the walk is the one met first in the walk with
// the children in reverse order, and that walk needs to enter a shared node only once:
// every leaf below it was met already, later in the forward order.
//
// Usually no walk is needed: when every node but the root has a holder, every node can
// be reached from the root (a node out of reach would have a holder out of reach, and
// following holders up an acyclic pattern ends at a node without one), so a name that
// only one leaf has is met last at that leaf.
#include "docopt/result.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <tuple>
#include <utility>

namespace docopt {

namespace {

class LastLeaves {
 public:
  explicit LastLeaves(Usage& usage)
      : usage_(usage),
        last_of_name_(usage.names.size(), none, ArenaAllocator<std::uint32_t>(&usage.arena)),
        entered_(ArenaAllocator<std::uint8_t>(&usage.arena)) {}

  // By name number: the leaf of that name met last, or none.
  ArenaVector<std::uint32_t> of(std::uint32_t root) && {
    if (!each_name_once() || !all_held(root)) walk(root);
    return std::move(last_of_name_);
  }

 private:
  bool each_name_once() {
    for (std::uint32_t leaf = 0; leaf < usage_.leaves.size(); ++leaf) {
      std::uint32_t& last = last_of_name_[usage_.leaves[leaf].name];
      if (last != none) return false;
      last = leaf;
    }
    return true;
  }

  bool all_held(std::uint32_t root) const {
    if (root >= usage_.parents.size()) return false;
    auto const begin = usage_.parents.begin();
    auto const end = usage_.parents.end();
    auto const at_root = begin + static_cast<std::ptrdiff_t>(root);
    return std::find(begin, at_root, 0) == at_root && std::find(at_root + 1, end, 0) == end;
  }

  void walk(std::uint32_t root) {
    std::fill(last_of_name_.begin(), last_of_name_.end(), none);
    entered_.assign(usage_.nodes.size(), 0);
    visit(root);
  }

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
  ArenaVector<std::uint32_t> last_of_name_;
  ArenaVector<std::uint8_t> entered_;
};

struct Key {
  std::uint64_t prefix;
  std::uint32_t name;
};

std::uint64_t big_endian_32(unsigned char const* bytes) noexcept {
  return static_cast<std::uint64_t>(bytes[0]) << 24 | static_cast<std::uint64_t>(bytes[1]) << 16 |
         static_cast<std::uint64_t>(bytes[2]) << 8 | static_cast<std::uint64_t>(bytes[3]);
}

// The first eight bytes of text, big-endian, zero-padded: ordered as the texts are,
// except that texts equal in those bytes need comparing in full. A shorter text is
// read as two overlapping halves (or, under four bytes, its first, middle and last
// byte), each shifted to where its bytes belong: overlapping bytes land on themselves.
std::uint64_t prefix_of(std::string_view text) noexcept {
  auto const* const bytes = reinterpret_cast<unsigned char const*>(text.data());
  std::size_t const size = text.size();
  if (size >= 8) return big_endian_32(bytes) << 32 | big_endian_32(bytes + 4);
  if (size >= 4) return big_endian_32(bytes) << 32 | big_endian_32(bytes + size - 4) << (8 * (8 - size));
  if (size == 0) return 0;
  return static_cast<std::uint64_t>(bytes[0]) << 56 | static_cast<std::uint64_t>(bytes[size / 2]) << (56 - 8 * (size / 2)) |
         static_cast<std::uint64_t>(bytes[size - 1]) << (56 - 8 * (size - 1));
}

// The names that have a leaf, in key order. Sorted by their first eight bytes as one
// number, and by the whole name only where those are equal: most names differ early.
ArenaVector<Key> sorted_keys(Usage& usage, ArenaVector<std::uint32_t> const& last_leaf) {
  ArenaVector<Key> keys{ArenaAllocator<Key>(&usage.arena)};
  keys.reserve(usage.leaves.size());
  for (std::uint32_t name = 0; name < last_leaf.size(); ++name)
    if (last_leaf[name] != none) keys.push_back(Key{prefix_of(usage.name(name)), name});
  std::sort(keys.begin(), keys.end(), [&usage](Key const& a, Key const& b) {
    if (a.prefix != b.prefix) return a.prefix < b.prefix;
    return usage.name(a.name) < usage.name(b.name);
  });
  return keys;
}

}  // namespace

std::map<std::string, value> assemble_result(Usage& usage, MatchOutcome const& outcome,
                                             ArgumentLeaves argument_leaves) {
  ArenaVector<std::uint32_t> last = LastLeaves(usage).of(usage.root);
  ArenaVector<Key> const keys = sorted_keys(usage, last);
  // From here on, by name: the last collected entry with the collected flag, or else the
  // leaf met last.
  constexpr std::uint32_t collected = std::uint32_t(1) << 31;
  for (std::size_t i = 0; i < outcome.collected.size(); ++i)
    last[outcome.collected[i].name] = collected | static_cast<std::uint32_t>(i);

  // The leaves' values move into the map: the usage is spent once it is made.
  std::map<std::string, value> result;
  for (Key const& key : keys) {
    std::uint32_t const found = last[key.name];
    std::string_view const name = usage.name(key.name);
    if (found & collected)
      result.emplace_hint(result.end(), std::piecewise_construct, std::forward_as_tuple(name),
                          std::forward_as_tuple(outcome.value_of(outcome.collected[found & ~collected], argument_leaves)));
    else
      result.emplace_hint(result.end(), std::piecewise_construct, std::forward_as_tuple(name),
                          std::forward_as_tuple(std::move(usage.leaves[found].value)));
  }
  return result;
}

}  // namespace docopt
