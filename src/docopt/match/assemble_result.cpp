// assemble_result. The leaf met last in the walk is the one met first in the walk with
// the children in reverse order, and that walk needs to enter a shared node only once:
// every leaf below it was met already, later in the forward order.
//
// Usually no walk is needed: when every node but the root has a holder, every node can
// be reached from the root (a node out of reach would have a holder out of reach, and
// following holders up an acyclic pattern ends at a node without one), so a name that
// only one leaf has is met last at that leaf.
#include "docopt/match/assemble_result.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <tuple>
#include <utility>

namespace docopt {

namespace {

// A name of the result: its first eight bytes (key_prefix) and where its value comes
// from, a leaf or (with the collected flag) a collected entry.
struct Key {
  std::uint64_t prefix;
  std::uint32_t name;
  std::uint32_t source;
};

constexpr std::uint32_t collected = std::uint32_t(1) << 31;

// One key per name that has a leaf, with the leaf of that name met last; not yet in
// order. By name number, the key of that name (or none).
class ResultKeys {
 public:
  explicit ResultKeys(Usage& usage)
      : usage_(usage),
        key_of_name_(usage.names.size(), none, ArenaAllocator<std::uint32_t>(&usage.arena)),
        keys_(ArenaAllocator<Key>(&usage.arena)),
        entered_(ArenaAllocator<std::uint8_t>(&usage.arena)) {}

  ArenaVector<Key>& make(std::uint32_t root, KeyPath cheapest, KeyPath& taken) {
    taken = KeyPath::leaves_alone;
    if (cheapest == KeyPath::leaves_alone && all_held(root) && each_name_once()) return keys_;
    taken = KeyPath::walk;
    keys_.clear();
    walk(root);
    for (std::uint32_t name = 0; name < key_of_name_.size(); ++name) {
      std::uint32_t& key = key_of_name_[name];
      if (key == none) continue;
      std::uint32_t const leaf = key;
      key = static_cast<std::uint32_t>(keys_.size());
      keys_.push_back(Key{key_prefix(usage_.name(name)), name, leaf});
    }
    return keys_;
  }

  // The value of a collected entry's name comes from the entry (the last one wins).
  void take_collected(ArenaVector<Collected> const& entries) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
      std::uint32_t const key = key_of_name_[entries[i].name];
      if (key != none) keys_[key].source = collected | static_cast<std::uint32_t>(i);
    }
  }

 private:
  // A key per leaf, numbered as the leaves are, until a name turns up twice.
  bool each_name_once() {
    auto const count = static_cast<std::uint32_t>(usage_.leaves.size());
    keys_.resize(count);
    Key* const keys = keys_.data();
    for (std::uint32_t leaf = 0; leaf < count; ++leaf) {
      std::uint32_t const name = usage_.leaves[leaf].name;
      std::uint32_t& key = key_of_name_[name];
      if (key != none) return false;
      key = leaf;
      keys[leaf] = Key{key_prefix(usage_.name(name)), name, leaf};
    }
    return true;
  }

  bool all_held(std::uint32_t root) const {
    if (root >= usage_.parents.size()) return false;
    auto const unheld = std::count(usage_.parents.begin(), usage_.parents.end(), 0u);
    return unheld == (usage_.parents[root] == 0 ? 1 : 0);
  }

  // Leaves key_of_name_ holding the leaf met last of each name met.
  void walk(std::uint32_t root) {
    std::fill(key_of_name_.begin(), key_of_name_.end(), none);
    entered_.assign(usage_.nodes.size(), 0);
    visit(root);
  }

  void visit(std::uint32_t id) {
    if (entered_[id]) return;
    entered_[id] = 1;
    Node const& node = usage_.nodes[id];
    if (!is_branch(node.kind)) {
      std::uint32_t& last = key_of_name_[usage_.leaves[node.first].name];
      if (last == none) last = node.first;
      return;
    }
    for (std::uint32_t i = node.count; i > 0; --i) visit(usage_.children[node.first + i - 1]);
  }

  Usage const& usage_;
  ArenaVector<std::uint32_t> key_of_name_;
  ArenaVector<Key> keys_;
  ArenaVector<std::uint8_t> entered_;
};

// Into key order: by the first eight bytes as one number, then the runs of keys equal
// in those bytes by the whole name. Most names differ early, so the sort compares
// numbers only. (A key out of order would only cost the map a search of its own, but
// options named alike, "--no-..." or "--k0001", can make many.)
void sort_keys(Usage const& usage, ArenaVector<Key>& keys) {
  std::sort(keys.begin(), keys.end(), [](Key const& a, Key const& b) { return a.prefix < b.prefix; });
  auto const same_prefix = [](Key const& a, Key const& b) { return a.prefix == b.prefix; };
  auto const by_name = [&usage](Key const& a, Key const& b) { return usage.name(a.name) < usage.name(b.name); };
  for (auto run = std::adjacent_find(keys.begin(), keys.end(), same_prefix); run != keys.end();
       run = std::adjacent_find(run, keys.end(), same_prefix)) {
    auto next = run + 2;
    while (next != keys.end() && next->prefix == run->prefix) ++next;
    std::sort(run, next, by_name);
    run = next;
  }
}

}  // namespace

std::map<std::string, value> assemble_result(Usage& usage, MatchOutcome const& outcome,
                                             ArgumentLeaves argument_leaves, KeyPath cheapest, KeyPath* taken) {
  ResultKeys result_keys(usage);
  KeyPath path = KeyPath::walk;
  ArenaVector<Key>& keys = result_keys.make(usage.root, cheapest, path);
  if (taken != nullptr) *taken = path;
  result_keys.take_collected(outcome.collected);
  sort_keys(usage, keys);

  // The leaves' values move into the map: the usage is spent once it is made. The keys
  // go in from the last, each hinted before the first so far, so each costs the map one
  // comparison.
  std::map<std::string, value> result;
  for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
    std::string_view const name = usage.name(key->name);
    if (key->source & collected)
      result.emplace_hint(result.begin(), std::piecewise_construct, std::forward_as_tuple(name),
                          std::forward_as_tuple(outcome.value_of(outcome.collected[key->source & ~collected], argument_leaves)));
    else
      result.emplace_hint(result.begin(), std::piecewise_construct, std::forward_as_tuple(name),
                          std::forward_as_tuple(std::move(usage.leaves[key->source].value)));
  }
  return result;
}

}  // namespace docopt
